/*
 * Counts submitted frames and, when capturing, appends their interleaved stereo samples to a
 * buffer.
 */
#include "engine/Audio/AudioDevice.h"

namespace Engine {

void NullAudioDevice::Submit(const float* stereo, std::size_t frames) {
    m_submitted += frames;
    if (m_capture) m_captured.insert(m_captured.end(), stereo, stereo + frames * 2);
}

}  // namespace Engine
