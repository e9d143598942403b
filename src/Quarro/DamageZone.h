#pragma once
// Hurts the player that enters its trigger, as an element named after the zone's parent.
#include <string>

#include "Quarro/TriggerEvent.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class DamageZone : public Engine::Component {
public:
    void Damage(Engine::Collider& other);

    // The zone's parent's name (its own when it has no parent).
    std::string ElementName() const;
    // Where the zone says the damage comes from: its position moved by the offsets (the player ignores it).
    Engine::Vector3 DamagePosition() const;

    void Awake() override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<TriggerEvent> m_trigger;
    float m_forwardValue = 0.0f;
    float m_lateralValue = 0.0f;
};

}  // namespace Quarro
