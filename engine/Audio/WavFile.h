#pragma once
// RIFF/WAVE files of 16-bit integer or 32-bit float PCM, mono or stereo: the clips of assets/audio.
// Reading checks every size against the bytes really there; a file that does not hold what its header says
// is refused with the reason, never read past its end.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Audio/AudioClip.h"

namespace Engine {

class WavFile {
public:
    // The clip in `path` (its id left empty), or none with the reason in `error`.
    static std::optional<AudioClip> Read(const std::string& path, std::string& error);
    static std::optional<AudioClip> Parse(std::string_view bytes, std::string& error);
    // Writes 16-bit PCM (samples clamped to [-1, 1]); false when the file cannot be written.
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace Engine
