#pragma once
// A stretch of course where the player creeps: from entering its trigger until leaving it.
#include <string>

#include "Quarro/TriggerEvent.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class SneakZone : public Engine::Component {
public:
    // The zone's parent's name (its own when it has no parent).
    std::string Name() const;
    // Game time since the player last entered.
    float Duration() const;

    void OnEnter(Engine::Collider& other);
    void OnExit(Engine::Collider& other);

    void Awake() override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<TriggerEvent> m_trigger;
    float m_lastSneakStart = 0.0f;
};

}  // namespace Quarro
