#pragma once
// Replays an input script: each event is pushed in the input phase of its frame, counted from the first
// frame after the player was added. A script recorded on a screen of another size is scaled to this one,
// so taps land on the same parts of the layout.
#include <cstddef>
#include <cstdint>

#include "engine/Input/InputRecording.h"
#include "engine/Input/InputSource.h"

namespace Engine {

class InputScriptPlayer final : public InputSource {
public:
    explicit InputScriptPlayer(InputRecording script);

    void Produce(std::uint64_t frame, PointerEventQueue& queue) override;

    // Every event has been pushed.
    bool Finished() const { return m_next >= m_script.Entries().size(); }
    // The script frame the player is at: 0 before the first frame.
    std::uint64_t CurrentFrame() const { return m_currentFrame; }
    const InputRecording& Script() const { return m_script; }

private:
    InputRecording m_script;
    std::size_t m_next = 0;
    std::uint64_t m_startFrame = 0;
    std::uint64_t m_currentFrame = 0;
    bool m_started = false;
};

}  // namespace Engine
