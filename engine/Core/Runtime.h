#pragma once
// The runtime owns every scene object and runs the frame loop; its scenes live in a SceneTable, its routines
// in a RoutineScheduler. One runtime is current at a time (the program's, or a test's); it is made current on
// construction.
//
// Frame order of Step():
//  1. time   2. input   3. fixed steps (FixedUpdate, then physics and trigger hooks)   4. Start
//  5. Update   6. routines   7. tweens and delayed calls   8. scene operations
//  9. cameras: the virtual cameras follow what moved so far and each camera brain places its rendering
//     camera (so LateUpdate sees this frame's camera: billboards face it, shakes are composed onto it)
//  10. LateUpdate   11. rendering   12. deferred destruction
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/SceneTable.h"

namespace Engine {

// A module that takes part in the frame: physics, input, tweens, scene loading, rendering.
// Made on first use with Runtime::Service<T>() and owned by the runtime.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnAfterRoutines() {}
    virtual void OnSceneOperations() {}
    virtual void OnCameras() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Before a scene's objects are destroyed, and when the runtime shuts down.
    virtual void OnSceneUnloading(SceneId) {}
    virtual void OnShutdown() {}
    // Services with a lower priority run first within a phase.
    virtual int Priority() const { return 0; }
};

struct RuntimeOptions {
    bool realtime = false;                // wall clock instead of a fixed unscaled step
    double fixedFrameTime = 1.0 / 60.0;   // the unscaled step per frame when not realtime
    double fixedDeltaTime = 0.02;         // physics step
    double maximumDeltaTime = 1.0 / 3.0;  // caps the scaled frame time (and thus fixed steps)
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // One frame. Headless runs use the fixed unscaled step unless `realtime` is set.
    void Step();
    // One frame of a given unscaled duration (tests, replays).
    void Step(double unscaledDeltaTime);
    bool IsStepping() const { return m_stepping; }

    // Clocks (read through Engine::Time).
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    float FixedDeltaTime() const { return static_cast<float>(m_options.fixedDeltaTime); }
    double Time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    double RealtimeSinceStartup() const;
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }
    const RuntimeOptions& Options() const { return m_options; }
    // Before the first frame: a program knows whether it draws to a window only once the runtime that
    // holds its screen is made.
    void SetRealtime(bool realtime);

    // Scenes.
    SceneId CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    // Destroys the scene's objects now (they get OnDisable and OnDestroy) and forgets the scene.
    void UnloadScene(SceneId scene);
    SceneInfo* FindScene(SceneId scene);
    const std::vector<std::unique_ptr<SceneInfo>>& Scenes() const { return m_scenes.All(); }
    SceneId ActiveScene() const { return m_scenes.Active(); }
    bool SetActiveScene(SceneId scene);
    // The scene that survives scene loads (made on first use).
    SceneId PersistentScene();
    void DontDestroyOnLoad(SceneObject& object);
    std::vector<SceneObject*> RootObjects(SceneId scene) const;

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObjectInScene(std::string name, SceneId scene);
    void Destroy(Object& object);           // at the end of this frame, or of the next when none is running
    void DestroyImmediate(Object& object);  // now (the engine's own use); the memory goes once no hook runs
    // Objects whose destruction is pending are still found until the end of the frame.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    SceneObject* FindObject(std::string_view name) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    std::size_t ObjectCount() const { return m_objects.size(); }

    // Instantiation batches: while one is open, new components wait; when the outermost closes, their
    // creation steps (Awake, then OnEnable) run ordered by execution order, then creation order.
    void BeginBatch();
    void EndBatch();

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Component& owner);
    // Used by the routine awaiters.
    static RoutineState* RunningRoutine();
    void AttachChildRoutine(const std::shared_ptr<RoutineState>& child);

    // Services.
    template <typename T>
    T& Service();
    template <typename T>
    T* FindService() const;

    // Application events.
    void SendApplicationFocus(bool focused);
    void Quit();  // OnApplicationQuit on every component, then a quit request
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    void DrawGizmos();

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    struct ScheduledList {
        explicit ScheduledList(std::uint32_t listHook) : hook(listHook) {}
        std::uint32_t hook;  // the kHook bit of the list's hook
        std::vector<Component*> items;
        std::size_t sorted = 0;  // the items before this one are in order; later ones joined since
        bool dirty = false;      // holds dead or asleep entries, or needs sorting
    };

    void AddRoot(SceneObject& object, SceneId scene, int index) {
        object.m_scene = m_scenes.AddRoot(object, scene, index);
    }
    void RemoveRoot(const SceneObject& object) { m_scenes.RemoveRoot(object); }
    int RootIndex(const SceneObject& object) const { return m_scenes.RootIndex(object); }

    void RegisterObject(std::unique_ptr<SceneObject> object);
    void OnComponentAttached(Component& component);
    void RunCreationSteps(Component& component);
    void RunEnable(Component& component);
    void RunDisable(Component& component);
    void Activate(SceneObject& object);    // a subtree that became active in the hierarchy
    void Deactivate(SceneObject& object);  // a subtree that became inactive
    void KillComponent(Component& component);
    void RefuseTransformDestroy(const Component& transform);
    void KillObject(SceneObject& object);
    void FreeDead();                // pending destructions, then the memory of everything dead
    void ProcessPendingDestroys();  // OnDisable / OnDestroy of what Destroy was asked for
    void ReleaseDead();             // the memory of what has been destroyed
    // Outside the frame loop, the memory of what DestroyImmediate killed goes once no creation step runs.
    bool CanFreeNow() const { return !m_stepping && m_batchDepth == 0 && m_hookDepth == 0; }
    void FreeIfIdle() {
        if (CanFreeNow() && m_hasDead) ReleaseDead();
    }
    void AddToStartQueue(Component& component);

    void RunStarts();
    // Puts a started component on the per-frame lists of its hooks that do not hold it yet.
    void JoinLists(Component& component);
    void OnSleepChanged(Component& component);
    void RunScheduled(ScheduledList& list, void (Component::*hook)());
    RoutineClock Clock() const { return {m_frameCount, m_time, m_unscaledTime}; }
    void AddService(std::type_index type, std::unique_ptr<RuntimeService> service);
    template <typename Visit>
    void ForEachService(Visit visit) {
        // A snapshot: a service made during a phase joins from the next phase on, and none runs twice.
        m_serviceSnapshot.clear();
        for (const auto& service : m_services) m_serviceSnapshot.push_back(service.get());
        for (std::size_t i = 0; i < m_serviceSnapshot.size(); ++i) visit(*m_serviceSnapshot[i]);
    }
    void SortScheduled(ScheduledList& list);
    // Who runs first: the lower execution order, then the one that joined first. The lists kept across frames
    // joined in creation order; a batch in the order it was filled (creation, or the hierarchy when a subtree
    // is activated), which a stable sort keeps.
    enum class Joined { ByCreation, AsListed };
    static bool RunsBefore(const Component& a, const Component& b, Joined joined);

    RuntimeOptions m_options;
    Runtime* m_previous = nullptr;

    std::vector<std::unique_ptr<SceneObject>> m_objects;  // every live object, in creation order
    // What ReleaseDead frees: it visits only these, so a frame with a death costs what died, not the level.
    std::vector<SceneObject*> m_killedObjects;
    std::vector<SceneObject*> m_ownersOfKilledComponents;
    SceneTable m_scenes;

    std::vector<Component*> m_startQueue;
    ScheduledList m_fixedUpdates{kHookFixedUpdate};
    ScheduledList m_updates{kHookUpdate};
    ScheduledList m_lateUpdates{kHookLateUpdate};
    std::vector<Component*> m_batch;
    int m_batchDepth = 0;
    int m_hookDepth = 0;  // creation, enable and disable steps under way
    std::uint64_t m_nextCreationSequence = 1;

    std::vector<Object*> m_pendingDestroy;
    bool m_hasDead = false;

    RoutineScheduler m_routines;
    std::uint64_t m_layerChanges = 0;  // SceneObject::LayerChanges()

    std::unordered_map<std::type_index, RuntimeService*> m_serviceByType;
    std::vector<std::unique_ptr<RuntimeService>> m_services;  // sorted by priority
    std::vector<RuntimeService*> m_serviceSnapshot;

    double m_unscaledDelta = 0.0;
    double m_scaledDelta = 0.0;
    double m_time = 0.0;
    double m_fixedTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedAccumulator = 0.0;
    float m_timeScale = 1.0f;
    std::uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
    bool m_stepping = false;
    bool m_quitRequested = false;
    bool m_shuttingDown = false;
    std::chrono::steady_clock::time_point m_startWallClock;
    std::chrono::steady_clock::time_point m_lastWallClock;
};

template <typename T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : m_objects) {
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) {
            if (includeInactive || found->IsEnabled() || !found->CanBeDisabled()) return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (const auto& object : m_objects) {
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (T* found : object->GetComponents<T>()) result.push_back(found);
    }
    return result;
}

template <typename T>
T& Runtime::Service() {
    if (auto it = m_serviceByType.find(typeid(T)); it != m_serviceByType.end()) return static_cast<T&>(*it->second);
    auto service = std::make_unique<T>();
    T& result = *service;
    AddService(typeid(T), std::move(service));
    return result;
}

template <typename T>
T* Runtime::FindService() const {
    auto it = m_serviceByType.find(typeid(T));
    return it == m_serviceByType.end() ? nullptr : static_cast<T*>(it->second);
}

// Shorthands for the current runtime.
void Destroy(Object& object);
void Destroy(Object* object);
void DestroyImmediate(Object& object);
void DontDestroyOnLoad(SceneObject& object);
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
