#pragma once
// A component belongs to one scene object and is driven by the runtime through its hooks.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
class Runtime;
struct RoutineState;
class Routine;
class RoutineHandle;

// Which per-frame hooks a class overrides; the runtime only schedules what is there.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggers = 1u << 3,
};

class Component : public Object {
public:
    // Orders creation steps within one instantiation batch and every per-frame hook; equal orders keep
    // creation order. A class sets its own with `static constexpr int ExecutionOrder = N;`.
    static constexpr int ExecutionOrder = 0;

    Component();
    ~Component() override;

    SceneObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }
    bool HasAwoken() const { return m_awoken; }
    int GetExecutionOrder() const { return m_executionOrder; }
    // Asleep, a component keeps its state and its enabled flag, but its Update, FixedUpdate and LateUpdate
    // do not run; it wakes for the next of them. For what stands far from anything happening (SleepBand).
    bool IsAsleep() const { return m_asleep; }
    void SetAsleep(bool asleep);

    // Timed routines run on this component and stop when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks. Public so that the runtime can tell which ones a class overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDrawGizmos() {}
    virtual void OnRectTransformDimensionsChange() {}

    // Whether the component can be switched off; a transform cannot.
    virtual bool CanBeDisabled() const { return true; }

private:
    SceneObject* m_owner = nullptr;
    std::uint64_t m_creationSequence = 0;
    std::uint32_t m_hooks = 0;
    int m_executionOrder = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable has run without a matching OnDisable
    bool m_inStartQueue = false;
    bool m_scheduled = false;  // started: its hooks have joined the runtime's per-frame lists
    bool m_asleep = false;
    std::uint32_t m_listed = 0;  // the per-frame lists that hold it (kHook bits)
    bool m_dead = false;       // OnDestroy has run; memory goes at the end of the frame

    friend class SceneObject;
    friend class Runtime;
    friend struct ComponentSetup;
};

// How a component of static type T is prepared before it joins an object: its hooks and its order.
template <typename T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        mask |= kHookTriggers;
    return mask;
}

struct ComponentSetup {
    template <typename T>
    static void Prepare(Component& component) {
        component.m_hooks = HookMaskOf<T>();
        component.m_executionOrder = T::ExecutionOrder;
    }
    static std::uint32_t Hooks(const Component& component) { return component.m_hooks; }
};

}  // namespace Engine
