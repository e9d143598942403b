#pragma once
// A sound held in memory: interleaved float samples in [-1, 1] at the rate it was recorded at, one or two
// channels. Clips are immutable once loaded; voices read them in place.
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
    std::string id;
    int sampleRate = 0;
    int channels = 1;            // 1 (mono) or 2 (stereo, left first)
    std::vector<float> samples;  // frames × channels

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Duration() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // The largest magnitude and the root mean square over every sample (both in [0, 1]).
    float Peak() const;
    float Rms() const;
};

}  // namespace Engine
