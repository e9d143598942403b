#pragma once
// Makes the player hop forward (and sideways) to a landing point on the walkable surface below.
#include "Quarro/TriggerEvent.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class JumpZone : public Engine::Component {
public:
    // How high above the player the landing is looked for, and how far down.
    static constexpr float LandingSearchHeight = 4.0f;
    static constexpr float LandingSearchDepth = 20.0f;

    void Jump(Engine::Collider& other);
    // Where a player standing at `position` lands.
    Engine::Vector3 LandingFrom(const Engine::Vector3& position) const;

    void Awake() override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<TriggerEvent> m_trigger;
    Engine::Vector2 m_jumpValue{0.0f, 0.0f};
    float m_forwardValue = 0.0f;
    float m_lateralValue = 0.0f;
};

}  // namespace Quarro
