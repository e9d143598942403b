#pragma once
// The autoplay bot: plays through the same touch layer a person uses. It touches to start a run, then holds
// a finger and drags it sideways to steer toward what it wants ahead of the runner and away from what it
// fears, lifting and landing again when the finger nears the edge of the screen.
#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/InputSource.h"
#include "engine/Math/Vector.h"

namespace Quarro::App {

class AutoplayBot final : public Engine::InputSource {
public:
    void Produce(std::uint64_t frame, Engine::PointerEventQueue& queue) override;

    // A run ended: lift the finger, and touch again to start the next one after a pause.
    void RunEnded(std::uint64_t frame);

private:
    Engine::SceneObject* FindRunner();
    float TargetLateral(const Engine::Vector3& runner, std::uint64_t frame) const;

    Engine::Ref<Engine::SceneObject> m_runner;
    bool m_down = false;
    bool m_liftPending = false;
    Engine::Vector2 m_finger{0.0f};
    std::uint64_t m_nextTouchFrame = 30;
    std::uint64_t m_runnerSearchFrame = 0;
};

}  // namespace Quarro::App
