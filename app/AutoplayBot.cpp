#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Layers.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Input/PointerEventQueue.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"

namespace Quarro::App {

namespace {
constexpr int kFinger = 0;
constexpr float kLookAhead = 14.0f;      // units of course the bot considers
constexpr float kPixelsPerUnit = 18.0f;  // finger travel per unit of lateral error, per frame
constexpr float kMaxStep = 24.0f;        // pixels per frame
}  // namespace

Engine::SceneObject* AutoplayBot::FindRunner() {
    if (Engine::SceneObject* runner = m_runner.Get()) return runner;
    Engine::SceneObject* found = nullptr;
    Engine::Runtime::Current().ForEachObject([&](Engine::SceneObject& object) {
        if (!found && object.ActiveInHierarchy() && object.CompareTag("Player")) found = &object;
    });
    m_runner = Engine::Ref<Engine::SceneObject>(found);
    return found;
}

// Toward the nearest collectible ahead; away from enemies in the lane; otherwise a gentle weave.
float AutoplayBot::TargetLateral(const Engine::Vector3& runner, std::uint64_t frame) const {
    const Engine::Vector3 center = runner + Engine::Vector3(kLookAhead * 0.5f + 1.0f, 0.5f, 0.0f);
    const Engine::Vector3 halfExtents{kLookAhead * 0.5f, 2.0f, 6.0f};
    float target = 2.0f * std::sin(static_cast<float>(frame) * 0.01f);
    float best = kLookAhead * 2.0f;
    const int collectible = Engine::Layers::NameToLayer("Collectible");
    if (collectible >= 0) {
        for (Engine::Collider* item : Engine::Physics::OverlapBox(center, halfExtents, Engine::Quaternion(1, 0, 0, 0),
                                                                  Engine::LayerMask::FromLayer(collectible))) {
            const Engine::Vector3 at = item->GetTransform().Position();
            const float ahead = at.x - runner.x;
            if (ahead > 0.5f && ahead < best) {
                best = ahead;
                target = at.z;
            }
        }
    }
    const int enemy = Engine::Layers::NameToLayer("Enemy");
    if (enemy >= 0) {
        for (Engine::Collider* foe : Engine::Physics::OverlapBox(center, halfExtents, Engine::Quaternion(1, 0, 0, 0),
                                                                 Engine::LayerMask::FromLayer(enemy))) {
            const Engine::Vector3 at = foe->GetTransform().Position();
            const float ahead = at.x - runner.x;
            if (ahead > 0.0f && ahead < 6.0f && std::abs(at.z - target) < 1.5f) {
                target = at.z + (at.z > 0.0f ? -2.5f : 2.5f);
            }
        }
    }
    return std::clamp(target, -4.0f, 4.0f);
}

void AutoplayBot::RunEnded(std::uint64_t frame) {
    m_nextTouchFrame = frame + 90;
    m_runner.Reset();
    if (m_down) {
        m_down = false;
        m_liftPending = true;
    }
}

void AutoplayBot::Produce(std::uint64_t frame, Engine::PointerEventQueue& queue) {
    const Engine::Vector2 home{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.3f};
    if (m_liftPending) {
        queue.Push(kFinger, Engine::PointerKind::Up, m_finger);
        m_liftPending = false;
        return;
    }
    if (!m_down) {
        if (frame < m_nextTouchFrame) return;
        m_finger = home;
        queue.Push(kFinger, Engine::PointerKind::Down, m_finger);
        m_down = true;
        return;
    }
    Engine::SceneObject* runner = FindRunner();
    if (!runner) return;
    const Engine::Vector3 position = runner->GetTransform().Position();
    const float error = TargetLateral(position, frame) - position.z;
    // The camera looks along +x from behind: the screen's right is the world's -z.
    const float step = std::clamp(-error * kPixelsPerUnit, -kMaxStep, kMaxStep);
    m_finger.x += step;
    const float margin = Engine::Screen::Width() * 0.12f;
    if (m_finger.x < margin || m_finger.x > Engine::Screen::Width() - margin) {
        queue.Push(kFinger, Engine::PointerKind::Up, m_finger);
        m_down = false;
        m_nextTouchFrame = frame + 2;
        return;
    }
    queue.Push(kFinger, Engine::PointerKind::Move, m_finger);
}

}  // namespace Quarro::App
