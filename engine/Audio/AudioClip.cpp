/*
 * Measures a clip's level, pooling the samples of both channels into one figure.
 */
#include "engine/Audio/AudioClip.h"

#include <cmath>

namespace Engine {

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::fmax(peak, std::fabs(sample));
    return peak;
}

float AudioClip::Rms() const {
    if (samples.empty()) return 0.0f;
    // Summed in double, since a float total would lose small squares over a long clip.
    double sum = 0.0;
    for (const float sample : samples) sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace Engine
