/*
 * Turns changes of a component's enabled and sleep flags into calls on the runtime, and passes
 * routine requests on to it.
 */
#include "engine/Core/Component.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return m_owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_dead && !IsDestroyPending() && m_owner && m_owner->ActiveInHierarchy() &&
           !m_owner->IsDestroyPending();
}

void Component::SetEnabled(bool enabled) {
    // Setting the value it already has returns here, so a repeated call does not run the hooks
    // twice.
    if (!CanBeDisabled() || m_enabled == enabled) return;
    m_enabled = enabled;
    // The flag is already stored, but before Awake, after OnDestroy or on an inactive object no
    // hook is run for it.
    if (m_dead || !m_awoken || !m_owner || !m_owner->ActiveInHierarchy()) return;
    Runtime& runtime = Runtime::Current();
    if (enabled) {
        runtime.RunEnable(*this);
    } else {
        runtime.RunDisable(*this);
    }
}

void Component::SetAsleep(bool asleep) {
    if (m_asleep == asleep) return;
    // Stored before the runtime is told, so that it reads the new value.
    m_asleep = asleep;
    Runtime::Current().OnSleepChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { Runtime::Current().StopRoutine(handle); }
void Component::StopAllRoutines() { Runtime::Current().StopRoutinesOf(*this); }

}  // namespace Engine
