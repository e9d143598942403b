/*
 * Drives the frame, advancing the clocks and then calling component hooks, routines and services
 * in a fixed order, and takes objects and components from creation to the freeing of their memory.
 * A component on an active object goes through Awake and OnEnable, waits in the start queue, and
 * after Start joins the per-frame lists of its hooks. Destruction has two halves: the Kill methods
 * run the last hooks and mark things dead, and ReleaseDead later drops the pointers to them and
 * frees them. Lists, queue and batch hold plain pointers, so apart from FreeDead at the frame's
 * end, memory goes only when no frame, batch or hook is under way.
 */
#include "engine/Core/Runtime.h"

#include <algorithm>

#include "engine/Core/ComponentRequirements.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/RuntimeInitialize.h"

namespace Engine {

namespace {
Runtime* g_current = nullptr;  // process-wide: which runtime the shorthands and the engine's state reach

// The subtree of `root` in pre-order.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    // The parent goes in before its children, so loops over the result handle an object ahead of
    // everything below it.
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->Owner(), out);
}
}  // namespace

// Runtimes nest: the one that was current is remembered here and put back by the destructor, so
// they must be destroyed in the reverse order of their construction.
Runtime::Runtime(RuntimeOptions options) : m_options(options), m_previous(g_current) {
    // Set before the start-up functions run, so that they can already reach this runtime through
    // Current().
    g_current = this;
    m_startWallClock = m_lastWallClock = std::chrono::steady_clock::now();
    RuntimeInitialize::Run(InitializePhase::RuntimeStart);
}

// Services are told first, while every object still exists; then the objects get their last hooks,
// and the services themselves go after the objects. The runtime stays current until the end, so
// hooks and destructors can still use the shorthands.
Runtime::~Runtime() {
    Log::FlushRepeats();
    m_shuttingDown = true;
    for (auto& service : m_services) service->OnShutdown();
    std::vector<SceneObject*> roots;
    for (const auto& object : m_objects) {
        // Roots already waiting for destruction are left to FreeDead below, which works through
        // the pending queue. The roots are gathered before the first kill because hooks may add to
        // m_objects.
        if (!object->GetTransform().Parent() && !object->m_destroyPending) roots.push_back(object.get());
    }
    for (SceneObject* root : roots) KillObject(*root);
    FreeDead();
    m_routines.Clear();
    m_objects.clear();
    m_services.clear();
    m_serviceByType.clear();
    g_current = m_previous;
}

// For callers that cannot go on without a runtime: it aborts the process when there is none.
// CurrentOrNull leaves that decision to the caller.
Runtime& Runtime::Current() {
    if (!g_current) {
        LogTags::Core.Error("No runtime is running");
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::SetRealtime(bool realtime) {
    m_options.realtime = realtime;
    // Restarts the measurement, so the next realtime step covers the time since this call and not
    // since the constructor or an earlier step.
    m_lastWallClock = std::chrono::steady_clock::now();
}

// ---------------------------------------------------------------- frame

void Runtime::Step() {
    double delta = m_options.fixedFrameTime;
    if (m_options.realtime) {
        const auto now = std::chrono::steady_clock::now();
        delta = std::chrono::duration<double>(now - m_lastWallClock).count();
        m_lastWallClock = now;
    }
    Step(delta);
}

void Runtime::Step(double unscaledDeltaTime) {
    // While this is set, FreeIfIdle does nothing: what dies during the frame keeps its memory
    // until FreeDead below, so the lists being walked never point at freed components.
    m_stepping = true;
    // 1. time
    ++m_frameCount;
    // A negative duration counts as zero, so the clocks never run backwards.
    m_unscaledDelta = std::max(0.0, unscaledDeltaTime);
    m_unscaledTime += m_unscaledDelta;
    // The cap applies before the time scale and only to scaled time. A frame of 0.5 s at scale 1
    // with the default cap adds 0.5 to the unscaled time but about 0.333 to the scaled time; at
    // scale 2 it adds about 0.667.
    m_scaledDelta = std::min(m_unscaledDelta, m_options.maximumDeltaTime) * m_timeScale;
    m_time += m_scaledDelta;

    // 2. input
    ForEachService([&](RuntimeService& service) { service.OnInput(); });

    // 3. fixed steps
    m_fixedAccumulator += m_scaledDelta;
    // Must be above zero, as the loop below ends only by subtracting it.
    const double fixed = m_options.fixedDeltaTime;
    // What is left over carries to the next frame. With the defaults, frames of about 0.0167 s
    // give no step in the first frame, one in the second (0.0333, leaving 0.0133) and one in the
    // third (0.03, leaving 0.01). The small tolerance lets a sum that rounding left just short of
    // a full step still count.
    while (m_fixedAccumulator + 1e-9 >= fixed) {
        m_fixedAccumulator -= fixed;
        // Switches DeltaTime() and Time() to the fixed clock for FixedUpdate and the services'
        // fixed step.
        m_inFixedStep = true;
        m_fixedTime += fixed;
        RunScheduled(m_fixedUpdates, &Component::FixedUpdate);
        ForEachService([&](RuntimeService& service) { service.OnFixedStep(static_cast<float>(fixed)); });
        m_inFixedStep = false;
    }

    // 4. Start, 5. Update, 6. routines
    RunStarts();
    // Comes after the starts, so a component started in this frame also gets its first Update in
    // it; its first FixedUpdate has to wait for a later frame, as the fixed steps are over.
    RunScheduled(m_updates, &Component::Update);
    m_routines.RunReady(Clock());

    // 7. tweens, 8. scene operations
    ForEachService([&](RuntimeService& service) { service.OnAfterRoutines(); });
    ForEachService([&](RuntimeService& service) { service.OnSceneOperations(); });

    // 9. cameras, 10. LateUpdate, 11. rendering
    ForEachService([&](RuntimeService& service) { service.OnCameras(); });
    RunScheduled(m_lateUpdates, &Component::LateUpdate);
    ForEachService([&](RuntimeService& service) { service.OnRender(); });

    // 12. deferred destruction
    FreeDead();
    // The dead are already freed here, so services must not use pointers to objects destroyed
    // during the frame.
    ForEachService([&](RuntimeService& service) { service.OnEndOfFrame(); });
    Log::EndFrame();
    m_stepping = false;
}

float Runtime::DeltaTime() const {
    return static_cast<float>(m_inFixedStep ? m_options.fixedDeltaTime : m_scaledDelta);
}

// Without realtime this is the sum of the steps taken, so it does not depend on how fast the
// machine runs them. With realtime it reads the clock at the call and moves on even within a
// frame.
double Runtime::RealtimeSinceStartup() const {
    if (!m_options.realtime) return m_unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startWallClock).count();
}

// With equal execution orders, AsListed answers false both ways, which a stable sort reads as a
// tie and leaves in place; ByCreation breaks the tie by sequence number.
bool Runtime::RunsBefore(const Component& a, const Component& b, Joined joined) {
    if (a.GetExecutionOrder() != b.GetExecutionOrder()) return a.GetExecutionOrder() < b.GetExecutionOrder();
    return joined == Joined::ByCreation && a.m_creationSequence < b.m_creationSequence;
}

// Brings a list up to date: drops the entries that are dead or asleep, then puts the newcomers in
// their place. It must not run while the same list is being walked, since it moves entries.
void Runtime::SortScheduled(ScheduledList& list) {
    if (!list.dirty) return;
    auto leaves = [](const Component* c) { return c->m_dead || c->m_asleep; };
    auto before = [](const Component* a, const Component* b) { return RunsBefore(*a, *b, Joined::ByCreation); };
    // Removing the dead and the asleep keeps the order, so only what joined since the last sort is sorted and
    // merged in.
    const auto sortedEnd = list.items.begin() + static_cast<std::ptrdiff_t>(list.sorted);
    // Counted before the erase, because afterwards the border between old and new is lost. For A,
    // B, C in order with B dead, and D newly joined, two of the first three stay; the list becomes
    // A, C, D and the sorted part ends before D.
    const auto sorted = std::count_if(list.items.begin(), sortedEnd, [&](const Component* c) { return !leaves(c); });
    std::erase_if(list.items, [&](Component* c) {
        if (!leaves(c)) return false;
        // Clearing the bit lets JoinLists add the component again when it wakes.
        c->m_listed &= ~list.hook;
        return true;
    });
    const auto middle = list.items.begin() + sorted;
    std::stable_sort(middle, list.items.end(), before);
    std::inplace_merge(list.items.begin(), middle, list.items.end(), before);
    list.sorted = list.items.size();
    list.dirty = false;
}

void Runtime::RunScheduled(ScheduledList& list, void (Component::*hook)()) {
    SortScheduled(list);
    // What joins these lists while they run (a Start, one woken) waits for the next pass: the count is taken first.
    const size_t count = list.items.size();
    // Goes by index because a hook may add to the list and make the vector move its storage.
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.items[i];
        // One that fell asleep during this pass is still listed until the next sort, so it has to
        // be checked here.
        if (component->m_asleep || !component->IsActiveAndEnabled()) continue;
        (component->*hook)();
    }
}

// The flag keeps a component that is disabled and enabled again before its Start from being queued
// twice.
void Runtime::AddToStartQueue(Component& component) {
    if (component.m_started || component.m_inStartQueue) return;
    component.m_inStartQueue = true;
    m_startQueue.push_back(&component);
}

// Repeats until the queue stays empty, so what a Start creates or enables is started in the same
// frame. Each round swaps the queue out first, so additions go to the next round; the order holds
// within a round, not across rounds.
void Runtime::RunStarts() {
    while (!m_startQueue.empty()) {
        std::vector<Component*> queue;
        queue.swap(m_startQueue);
        std::stable_sort(queue.begin(), queue.end(),
                         [](const Component* a, const Component* b) { return RunsBefore(*a, *b, Joined::ByCreation); });
        for (Component* component : queue) {
            // Cleared before the checks, so a component passed over as inactive can be queued
            // again by its next RunEnable.
            component->m_inStartQueue = false;
            if (component->m_dead || component->m_started) continue;
            if (!component->IsActiveAndEnabled()) continue;  // queued again when enabled
            // Set ahead of the call, so that being disabled and enabled inside its own Start does
            // not queue it again.
            component->m_started = true;
            component->Start();
            // Start may have killed the component, and a dead one must not join the lists.
            if (component->m_dead || component->m_scheduled) continue;
            component->m_scheduled = true;
            // One asleep is only marked as scheduled; OnSleepChanged puts it on the lists when it
            // wakes.
            if (!component->m_asleep) JoinLists(*component);
        }
    }
}

void Runtime::JoinLists(Component& component) {
    for (ScheduledList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates}) {
        // Takes the lists whose hook the component has and that do not hold it yet. One that slept
        // and woke between two sorts never left its list, and its m_listed bit prevents a second
        // entry and thus a second call per frame.
        if (!(component.m_hooks & list->hook) || (component.m_listed & list->hook)) continue;
        list->items.push_back(&component);
        list->dirty = true;
        component.m_listed |= list->hook;
    }
}

void Runtime::OnSleepChanged(Component& component) {
    // One that has not started joins the lists as it stands when it does.
    if (component.m_dead || !component.m_scheduled) return;
    if (!component.m_asleep) {
        JoinLists(component);
        return;
    }
    // Taken off at each list's next sort; until then the lists pass over it.
    for (ScheduledList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates}) {
        if (component.m_listed & list->hook) list->dirty = true;
    }
}

// ---------------------------------------------------------------- components and objects

SceneObject& Runtime::CreateObject(std::string name, Transform* parent) {
    // The object starts as a root of the active scene and is then moved under its parent, if there
    // is one.
    SceneObject& object = CreateObjectInScene(std::move(name), m_scenes.Active());
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject& Runtime::CreateObjectInScene(std::string name, SceneId scene) {
    std::unique_ptr<SceneObject> owned(new SceneObject());
    SceneObject& object = *owned;
    object.SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    ComponentSetup::Prepare<Transform>(*transform);
    object.m_transform = transform.get();
    transform->m_creationSequence = m_nextCreationSequence++;
    // Marked as past Awake and Start from the outset: RunCreationSteps will not call Awake on a
    // transform and the start queue refuses it.
    transform->m_awoken = true;
    transform->m_started = true;
    object.m_components.push_back(std::move(transform));
    object.AttachComponent(*object.m_transform);
    // Must equal the object's position in m_objects, taken before the push; ReleaseDead finds the
    // dead by it and renumbers those that move.
    object.m_runtimeIndex = m_objects.size();
    m_objects.push_back(std::move(owned));
    AddRoot(object, scene, -1);
    return object;
}

void Runtime::OnComponentAttached(Component& component) {
    component.m_creationSequence = m_nextCreationSequence++;
    if (m_batchDepth > 0) {
        m_batch.push_back(&component);
        return;
    }
    // Requirements come first, so that they are handled before this component's own Awake. On an
    // inactive object the creation steps wait until Activate puts the component in a batch.
    ComponentRequirements::Satisfy(component);
    if (component.Owner().ActiveInHierarchy()) RunCreationSteps(component);
}

void Runtime::RunCreationSteps(Component& component) {
    if (component.m_dead) return;
    ++m_hookDepth;
    if (!component.m_awoken) {
        // Set before the call, so nothing that Awake triggers can run it a second time.
        component.m_awoken = true;
        component.Awake();
    }
    --m_hookDepth;
    // Everything is checked again because Awake may have disabled or killed the component or
    // deactivated its object.
    if (component.m_enabled && !component.m_dead && component.Owner().ActiveInHierarchy()) RunEnable(component);
    // May free the component if it died in its hooks, so it must not be touched after this.
    FreeIfIdle();
}

// m_enableCalled pairs the hooks: OnEnable is not repeated until an OnDisable has come between,
// and RunDisable does nothing for a component that was not enabled. Callers may therefore call
// either without checking.
void Runtime::RunEnable(Component& component) {
    if (component.m_enableCalled || component.m_dead) return;
    component.m_enableCalled = true;
    AddToStartQueue(component);
    ++m_hookDepth;
    component.OnEnable();
    --m_hookDepth;
    FreeIfIdle();
}

void Runtime::RunDisable(Component& component) {
    if (!component.m_enableCalled) return;
    component.m_enableCalled = false;
    ++m_hookDepth;
    component.OnDisable();
    --m_hookDepth;
    FreeIfIdle();
}

void Runtime::BeginBatch() { ++m_batchDepth; }

void Runtime::EndBatch() {
    if (m_batchDepth == 0) return;
    if (m_batchDepth == 1) {
        // Requirements are added while the batch is still open, so they join its creation steps; by index,
        // as what they add joins the batch.
        for (size_t i = 0; i < m_batch.size(); ++i) ComponentRequirements::Satisfy(*m_batch[i]);
    }
    // Only the outermost batch runs the creation steps; an inner one just lowers the depth.
    if (--m_batchDepth > 0) return;
    std::vector<Component*> batch;
    batch.swap(m_batch);
    ++m_batchDepth;  // destruction asked for by these creation steps waits for all of them
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Component* a, const Component* b) { return RunsBefore(*a, *b, Joined::AsListed); });
    for (Component* component : batch) {
        // A creation step earlier in this loop may have destroyed or deactivated what comes later.
        if (component->m_dead || component->IsDestroyPending() || component->Owner().IsDestroyPending()) continue;
        if (!component->Owner().ActiveInHierarchy()) continue;
        // A component that is new gets Awake and then OnEnable; one whose object is merely active
        // again had its Awake before and gets OnEnable only.
        if (!component->m_awoken) {
            RunCreationSteps(*component);
        } else if (component->m_enabled) {
            RunEnable(*component);
        }
    }
    --m_batchDepth;
    FreeIfIdle();
}

void Runtime::Activate(SceneObject& object) {
    std::vector<SceneObject*> changed;
    // Flags first, so that every hook sees the final state of the hierarchy.
    auto mark = [&](auto&& self, SceneObject& node, bool parentActive) -> void {
        const bool now = parentActive && node.m_activeSelf;
        // Stops where nothing changes. When a parent with one child switched on and one switched
        // off is activated, the parent and the first child are marked; the second stays inactive
        // and nothing below it is visited.
        if (now == node.m_activeInHierarchy) return;
        node.m_activeInHierarchy = now;
        changed.push_back(&node);
        for (Transform* child : node.GetTransform().Children()) self(self, child->Owner(), now);
    };
    const Transform* parent = object.GetTransform().Parent();
    // A root has no parent to hold it back, so only its own flag counts.
    mark(mark, object, parent ? parent->Owner().ActiveInHierarchy() : true);
    BeginBatch();
    for (SceneObject* node : changed) {
        for (const auto& component : node->m_components) {
            // Existing components go straight into the batch and are ordered together across the
            // subtree. One listed twice still gets each hook once, thanks to m_awoken and
            // m_enableCalled.
            if (component.get() != node->m_transform && !component->m_dead) m_batch.push_back(component.get());
        }
    }
    EndBatch();
}

// The mirror of Activate, without a batch: all flags are cleared first, then each component loses
// its routines and gets OnDisable in hierarchy order, whatever its execution order.
void Runtime::Deactivate(SceneObject& object) {
    std::vector<SceneObject*> changed;
    auto mark = [&](auto&& self, SceneObject& node) -> void {
        if (!node.m_activeInHierarchy) return;
        node.m_activeInHierarchy = false;
        changed.push_back(&node);
        for (Transform* child : node.GetTransform().Children()) self(self, child->Owner());
    };
    mark(mark, object);
    for (SceneObject* node : changed) {
        for (const auto& component : node->m_components) {
            StopRoutinesOf(*component);
            RunDisable(*component);
        }
    }
}

// A programmer's error; a release build refuses it and goes on.
void Runtime::RefuseTransformDestroy(const Component& transform) {
    ENGINE_ASSERT(false, "A transform cannot be destroyed on its own; destroy its object: " + transform.Owner().Name());
    LogTags::Core.Error("A transform cannot be destroyed on its own; destroy its object: " + transform.Owner().Name());
}

void Runtime::Destroy(Object& object) {
    if (object.m_destroyPending) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        std::vector<SceneObject*> subtree;
        CollectSubtree(*sceneObject, subtree);
        // The whole subtree is marked at once, but only its top is queued, as KillObject takes the
        // rest along. A later Destroy of a child finds the mark and returns.
        for (SceneObject* node : subtree) node->MarkDestroyPending();
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (!component->CanBeDisabled() && dynamic_cast<Transform*>(component))
            return RefuseTransformDestroy(*component);
        object.MarkDestroyPending();
    } else {
        object.MarkDestroyPending();
    }
    // Always at the end of a frame, the next one when no frame is running: code that asked (often a
    // creation step of the object itself) may go on using it until then.
    m_pendingDestroy.push_back(&object);
}

// Runs the last hooks before returning. The memory goes here too if nothing is under way, so the
// caller must not use the object afterwards.
void Runtime::DestroyImmediate(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        KillObject(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) return RefuseTransformDestroy(*component);
        KillComponent(*component);
    } else {
        object.ReleaseSlot();
        // Lets the next ReleaseDead take the object out of the pending queue, in case Destroy was
        // also called on it.
        m_hasDead = true;
        return;
    }
    FreeIfIdle();
}

// OnDisable runs while the component still counts as alive, OnDestroy once it is marked dead, and
// OnDestroy only if there was an Awake. The memory stays until ReleaseDead, which finds the
// component through its recorded owner.
void Runtime::KillComponent(Component& component) {
    if (component.m_dead) return;
    StopRoutinesOf(component);
    RunDisable(component);
    component.m_dead = true;
    if (component.m_awoken) component.OnDestroy();
    component.ReleaseSlot();
    m_ownersOfKilledComponents.push_back(&component.Owner());
    m_hasDead = true;
    // A sort skips a list that is not dirty, so all three are marked; otherwise ReleaseDead would
    // free the component while a list still pointed at it.
    m_updates.dirty = m_fixedUpdates.dirty = m_lateUpdates.dirty = true;
}

// Works in two passes over the subtree: every OnDisable comes before the first OnDestroy, so no
// component is told of its destruction while another in the subtree is still enabled. A second
// call on a killed object does nothing.
void Runtime::KillObject(SceneObject& object) {
    if (object.m_slotReleased) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* node : subtree) node->MarkDestroyPending();
    for (SceneObject* node : subtree) {
        const bool wasActive = node->m_activeInHierarchy;
        node->m_activeInHierarchy = false;
        // Components of an inactive object had their OnDisable when it was deactivated.
        if (!wasActive) continue;
        for (const auto& component : node->m_components) {
            StopRoutinesOf(*component);
            RunDisable(*component);
        }
    }
    for (SceneObject* node : subtree) {
        // Index loop: OnDestroy may add components to an object that is going anyway.
        for (size_t i = 0; i < node->m_components.size(); ++i) {
            Component& component = *node->m_components[i];
            if (component.m_dead) continue;
            StopRoutinesOf(component);
            component.m_dead = true;
            if (component.m_awoken && &component != node->m_transform) component.OnDestroy();
            component.ReleaseSlot();
        }
        node->ReleaseSlot();
        m_killedObjects.push_back(node);
    }
    // Only the top of the subtree is unhooked from its surroundings; the links inside it go with
    // the objects.
    Transform& transform = object.GetTransform();
    if (transform.Parent()) {
        auto& siblings = transform.m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
        transform.m_parent = nullptr;
    } else {
        RemoveRoot(object);
    }
    m_hasDead = true;
    m_updates.dirty = m_fixedUpdates.dirty = m_lateUpdates.dirty = true;
}

void Runtime::FreeDead() {
    ProcessPendingDestroys();
    ReleaseDead();
}

void Runtime::ProcessPendingDestroys() {
    // Loops because the hooks may ask for more destruction; those requests land in the emptied
    // queue and are handled in the same call.
    while (!m_pendingDestroy.empty()) {
        std::vector<Object*> pending;
        pending.swap(m_pendingDestroy);
        for (Object* object : pending) {
            // Already killed since it was queued, for instance by a hook that ran earlier in this
            // loop.
            if (object->m_slotReleased) continue;
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
                KillObject(*sceneObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                KillComponent(*component);
            } else {
                object->ReleaseSlot();
            }
        }
    }
}

// First removes every plain pointer to the dead from lists, queues and routines, and only then
// frees them; the order matters. Needs the Kill methods to have run, as it calls no hooks of its
// own.
void Runtime::ReleaseDead() {
    if (!m_hasDead) return;
    m_hasDead = false;
    // What was killed another way (with its parent, its scene, or at once) leaves the queue before it goes.
    std::erase_if(m_pendingDestroy, [](const Object* object) { return object->m_slotReleased; });
    // Used here for its removal of dead entries, which works because the Kill methods marked the
    // lists dirty.
    SortScheduled(m_updates);
    SortScheduled(m_fixedUpdates);
    SortScheduled(m_lateUpdates);
    std::erase_if(m_startQueue, [](const Component* c) { return c->m_dead; });
    std::erase_if(m_batch, [](const Component* c) { return c->m_dead; });
    m_routines.ForgetEnded();
    // The dead components of living objects, while every object is still there; a dead object's go with it.
    for (SceneObject* owner : m_ownersOfKilledComponents) {
        // An owner recorded twice does no harm: the second pass finds nothing left to erase.
        if (!owner->m_slotReleased)
            std::erase_if(owner->m_components, [](const std::unique_ptr<Component>& c) { return c->m_dead; });
    }
    m_ownersOfKilledComponents.clear();
    // Dead objects leave by their index; the list closes up from the first gap, keeping creation order.
    std::vector<std::unique_ptr<SceneObject>> dying;
    std::size_t firstGap = m_objects.size();
    for (SceneObject* object : m_killedObjects) {
        firstGap = std::min(firstGap, object->m_runtimeIndex);
        // Moving the pointer out leaves a null in the list, which marks the gap for the loop
        // below.
        dying.push_back(std::move(m_objects[object->m_runtimeIndex]));
    }
    m_killedObjects.clear();
    std::size_t kept = firstGap;
    // With A, B, C, D at 0 to 3 and B and D dead, the first gap is 1; C moves there and gets index
    // 1, D's empty slot is skipped, and the list shrinks to two. Objects before the first gap are
    // not touched.
    for (std::size_t i = firstGap; i < m_objects.size(); ++i) {
        if (!m_objects[i]) continue;
        m_objects[i]->m_runtimeIndex = kept;
        if (kept != i) m_objects[kept] = std::move(m_objects[i]);
        ++kept;
    }
    m_objects.resize(kept);
    // The objects are destroyed last, when m_objects and the indices are consistent again.
    dying.clear();
}

// A plain name matches any active object, at whatever depth. A path such as A/B/C needs an active
// root named A and looks up B/C below it; if that fails, the search goes on with the next root
// named A.
SceneObject* Runtime::FindObject(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (const auto& object : m_objects) {
        if (!object->ActiveInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (object->Name() == name) return object.get();
            continue;
        }
        if (object->GetTransform().Parent() || object->Name() != first) continue;
        if (Transform* found = object->GetTransform().Find(name.substr(slash + 1))) {
            if (found->Owner().ActiveInHierarchy()) return &found->Owner();
        }
    }
    return nullptr;
}

void Runtime::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // The count is taken first, so objects that the visitor creates are not visited; the second
    // bound covers a list that became shorter meanwhile.
    const size_t count = m_objects.size();
    for (size_t i = 0; i < count && i < m_objects.size(); ++i) {
        if (!m_objects[i]->m_destroyPending) visit(*m_objects[i]);
    }
}

// ---------------------------------------------------------------- scenes

SceneId Runtime::CreateScene(std::string name, std::string path, int buildIndex) {
    return m_scenes.Create(std::move(name), std::move(path), buildIndex);
}

SceneInfo* Runtime::FindScene(SceneId scene) { return m_scenes.Find(scene); }

bool Runtime::SetActiveScene(SceneId scene) { return m_scenes.SetActive(scene); }

SceneId Runtime::PersistentScene() { return m_scenes.Persistent(); }

void Runtime::DontDestroyOnLoad(SceneObject& object) {
    Transform& root = object.GetTransform().Root();
    // Only roots are entered in the scene table, so a child cannot be moved on its own; it is
    // refused with a warning.
    if (&root != &object.GetTransform()) {
        LogTags::Core.Warning("DontDestroyOnLoad only works for root objects: " + object.Name());
        return;
    }
    const SceneId persistent = PersistentScene();
    if (object.m_scene == persistent) return;
    RemoveRoot(object);
    AddRoot(object, persistent, -1);
}

void Runtime::UnloadScene(SceneId scene) {
    SceneInfo* info = FindScene(scene);
    if (!info) return;
    for (auto& service : m_services) service->OnSceneUnloading(scene);
    // A copy, because KillObject takes each root out of the scene table while this loop runs.
    const auto roots = info->roots;
    for (SceneObject* root : roots) KillObject(*root);
    m_scenes.Remove(scene);
    FreeIfIdle();
}

std::vector<SceneObject*> Runtime::RootObjects(SceneId scene) const { return m_scenes.Roots(scene); }

// ---------------------------------------------------------------- routines

RoutineState* Runtime::RunningRoutine() { return g_current != nullptr ? g_current->m_routines.Running() : nullptr; }

// Returns an empty handle when there is nothing to run or the owner's object is inactive or going.
// A disabled component on an active object may still start one.
RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    std::shared_ptr<RoutineState> state = routine.State();
    if (!state || state->done) return {};
    if (owner.m_dead || owner.IsDestroyPending() || !owner.Owner().ActiveInHierarchy()) {
        LogTags::Core.Error("A routine cannot start on " + owner.Owner().Name() +
                            ": its object is inactive or destroyed");
        return {};
    }
    return m_routines.Start(&owner, std::move(state), Clock());
}

void Runtime::AttachChildRoutine(const std::shared_ptr<RoutineState>& child) { m_routines.AttachChild(child, Clock()); }

void Runtime::StopRoutine(const RoutineHandle& handle) { m_routines.Stop(handle); }

void Runtime::StopRoutinesOf(const Component& owner) { m_routines.StopAllOf(owner); }

// ---------------------------------------------------------------- services and application events

void Runtime::AddService(std::type_index type, std::unique_ptr<RuntimeService> service) {
    m_serviceByType[type] = service.get();
    const int priority = service->Priority();
    // Inserts after services of equal priority, so those keep the order in which they were made:
    // with 0, 0, 10 present, another 0 goes in third place.
    auto at = std::upper_bound(m_services.begin(), m_services.end(), priority,
                               [](int p, const std::unique_ptr<RuntimeService>& s) { return p < s->Priority(); });
    m_services.insert(at, std::move(service));
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachObject([&](SceneObject& object) {
        // By index, as a hook may add components to the object it is called on.
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            Component& component = *object.m_components[i];
            if (component.IsActiveAndEnabled()) component.OnApplicationFocus(focused);
        }
    });
}

void Runtime::Quit() {
    ForEachObject([&](SceneObject& object) {
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            Component& component = *object.m_components[i];
            // Reaches disabled and inactive components too, as long as they had their Awake,
            // unlike the focus and gizmo events.
            if (!component.m_dead && component.m_awoken) component.OnApplicationQuit();
        }
    });
    // Only a request: the runtime goes on stepping until whoever drives it asks QuitRequested().
    m_quitRequested = true;
}

void Runtime::DrawGizmos() {
    ForEachObject([&](SceneObject& object) {
        for (size_t i = 0; i < object.m_components.size(); ++i) {
            Component& component = *object.m_components[i];
            if (component.IsActiveAndEnabled()) component.OnDrawGizmos();
        }
    });
}

// ---------------------------------------------------------------- shorthands

void Destroy(Object& object) { Runtime::Current().Destroy(object); }
// The pointer form accepts null and then needs no runtime; the other shorthands abort when none is
// current.
void Destroy(Object* object) {
    if (object) Runtime::Current().Destroy(*object);
}
void DestroyImmediate(Object& object) { Runtime::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(SceneObject& object) { Runtime::Current().DontDestroyOnLoad(object); }

}  // namespace Engine
