/*
 * Pins the order in which the runtime calls component hooks, and when objects are activated, put
 * to sleep, destroyed and found. Recorder components write each hook they receive to a shared log;
 * a case acts on the scene, steps a frame of chosen length, then takes the log and compares it.
 * Creation hooks run at once or at the end of a batch, Start waits for the component's first
 * frame, and an ordinary destroy waits for the end of a frame. Many cases first step by 0.0 to get
 * Start out of the way without advancing time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;
std::string g_nextTag = "r";  // tag of the next Recorder, known before its Awake

// Records every hook it receives as "<tag>.<Hook>".
class Recorder : public Component {
public:
    std::string tag = g_nextTag;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override {
        g_calls.push_back(tag + ".Update");
        // Called after the entry is logged, so what the action causes appears behind this Update
        // in the log.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
    std::function<void()> onUpdate;
};

// Lower numbers go first: -1000 puts this type ahead of a plain Recorder, and Late's 90 puts that
// one behind it.
class Early : public Recorder {
public:
    static constexpr int ExecutionOrder = -1000;
};

class Late : public Recorder {
public:
    static constexpr int ExecutionOrder = 90;
};

// Writes nothing to the log, so it can stand in a scene without changing the expected calls.
class UpdateOnly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_calls.clear();
        g_nextTag = "r";
    }
    // Hands over the log and empties it, so each check covers just what happened since the one
    // before.
    std::vector<std::string> Take() {
        auto calls = g_calls;
        g_calls.clear();
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentRunsCreationStepsAtOnceAndStartBeforeFirstUpdate) {
    auto& object = SceneObject::Create("a");
    object.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    // The frame is long enough for a fixed step of 0.02, but fixed steps come before Start in a
    // frame, so the new component gets its first one in the next.
    runtime->Step(0.02);
    EXPECT_EQ(Take(), (Calls{"r.Start", "r.Update", "r.LateUpdate"})) << "no FixedUpdate before Start";
    runtime->Step(0.02);
    EXPECT_EQ(Take(), (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FrameOrderAndFixedStepsFollowScaledTime) {
    auto& object = SceneObject::Create("a");
    object.AddComponent<Recorder>();
    // A frame of no length leaves no time over towards a fixed step, so the count after it is
    // exact.
    runtime->Step(0.0);  // Start only
    Take();
    runtime->Step(0.05);  // 0.05 s holds two fixed steps of 0.02
    EXPECT_EQ(Take(), (Calls{"r.FixedUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    // With a scale of 0 no scaled time arrives, and the 0.01 s left from the last frame is too
    // little for a fixed step. Update still runs each frame, and the unscaled delta keeps the real
    // 0.05.
    runtime->SetTimeScale(0.0f);
    runtime->Step(0.05);
    EXPECT_EQ(Take(), (Calls{"r.Update", "r.LateUpdate"}));
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
}

TEST_F(LifecycleTest, BatchOrdersCreationStepsByExecutionOrderThenCreation) {
    // Components are added in an order unlike the one expected, so the result can come only from
    // sorting: execution order first, then creation order between the two plain ones.
    runtime->BeginBatch();
    auto& object = SceneObject::Create("a");
    g_nextTag = "late";
    object.AddComponent<Late>();
    g_nextTag = "plain1";
    object.AddComponent<Recorder>();
    g_nextTag = "early";
    object.AddComponent<Early>();
    g_nextTag = "plain2";
    object.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "creation steps wait for the end of the batch";
    runtime->EndBatch();
    // Awake and OnEnable run as a pair for one component before the next is woken; there is no
    // separate round of Awakes.
    EXPECT_EQ(Take(), (Calls{"early.Awake", "early.OnEnable", "plain1.Awake", "plain1.OnEnable", "plain2.Awake",
                             "plain2.OnEnable", "late.Awake", "late.OnEnable"}));
    runtime->Step(0.0);
    // Here each hook is a full round: the Starts finish before the first Update, and the Updates
    // before the first LateUpdate.
    EXPECT_EQ(Take(), (Calls{"early.Start", "plain1.Start", "plain2.Start", "late.Start", "early.Update",
                             "plain1.Update", "plain2.Update", "late.Update", "early.LateUpdate", "plain1.LateUpdate",
                             "plain2.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationToAwake) {
    auto& parent = SceneObject::Create("parent");
    // Switched off before the child exists, so the child is inactive through its parent alone,
    // though nobody switched it off itself.
    parent.SetActive(false);
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>();
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(Take().empty());
    runtime->Step(0.0);
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"r.Awake", "r.OnEnable"}));
    // Switched off again before any frame has run: the component is awake but has not had its
    // Start.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"r.OnDisable"}));
    runtime->Step(0.0);
    EXPECT_TRUE(Take().empty()) << "an inactive object is not started";
}

TEST_F(LifecycleTest, DisablingAnotherComponentInsideUpdateSkipsItThisFrame) {
    auto& object = SceneObject::Create("a");
    g_nextTag = "first";
    auto& first = object.AddComponent<Recorder>();
    g_nextTag = "second";
    auto& second = object.AddComponent<Recorder>();
    runtime->Step(0.0);
    Take();
    // `second` comes later in the same round, so the disable reaches it before its turn. OnDisable
    // runs inside the call, and its Update and LateUpdate are left out.
    first.onUpdate = [&] { second.SetEnabled(false); };
    runtime->Step(0.0);
    EXPECT_EQ(Take(), (Calls{"first.Update", "second.OnDisable", "first.LateUpdate"}));
    second.SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"second.OnEnable"})) << "Start runs once only";
}

// Sleep is not the same as being disabled: no OnDisable or OnEnable is logged when it changes, and
// the component still counts as enabled. It just stops receiving FixedUpdate, Update and
// LateUpdate.
TEST_F(LifecycleTest, AsleepComponentsMissTheirPerFrameHooksAndWakeInTheirOrder) {
    auto& object = SceneObject::Create("a");
    Recorder* recorders[3] = {};
    for (const char* tag : {"a", "b", "c"}) {
        g_nextTag = tag;
        // The tag's letter gives the place: "b" goes to index 1.
        recorders[tag[0] - 'a'] = &object.AddComponent<Recorder>();
    }
    Recorder& b = *recorders[1];
    g_nextTag = "d";
    auto& d = object.AddComponent<Recorder>();
    // Asleep before its first frame, to show that Start does not depend on being awake.
    d.SetAsleep(true);
    Take();
    runtime->Step(0.0);
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "c.Start", "d.Start", "a.Update", "b.Update", "c.Update",
                             "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}))
        << "asleep, it still starts";

    b.SetAsleep(true);
    runtime->Step(0.02);
    EXPECT_EQ(Take(),
              (Calls{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_TRUE(b.IsEnabled());

    // Woken, put back to sleep and woken again between frames: back once, in its place.
    b.SetAsleep(false);
    b.SetAsleep(true);
    b.SetAsleep(false);
    d.SetAsleep(false);
    runtime->Step(0.02);
    // `b` returns between `a` and `c`, not at the end, and once in each round despite being woken
    // twice.
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "d.FixedUpdate", "a.Update", "b.Update",
                             "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));

    // Put to sleep by another's Update, it is passed over at once, as a disabled one is.
    recorders[0]->onUpdate = [&] { b.SetAsleep(true); };
    runtime->Step(0.0);
    EXPECT_EQ(Take(), (Calls{"a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& object = SceneObject::Create("victim");
    auto& recorder = object.AddComponent<Recorder>();
    Ref<SceneObject> handle(object);
    Ref<Recorder> componentHandle(recorder);
    auto& killer = SceneObject::Create("killer").AddComponent<UpdateOnly>();
    (void)killer;
    runtime->Step(0.0);
    Take();

    bool foundDuringFrame = false;
    // The object destroys itself from its own Update. From then on it is pending: lookup by name
    // and the handle still reach it in this frame, but it gets no further per-frame hooks.
    recorder.onUpdate = [&] {
        Destroy(object);
        foundDuringFrame = SceneObject::Find("victim") != nullptr && handle;
    };
    runtime->Step(0.0);
    EXPECT_TRUE(foundDuringFrame) << "still found until the end of the frame";
    // OnDisable comes before OnDestroy, as for a component that was enabled when its object went.
    EXPECT_EQ(Take(), (Calls{"r.Update", "r.OnDisable", "r.OnDestroy"})) << "no LateUpdate once destroy is pending";
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(SceneObject::Find("victim"), nullptr);
}

// A handle has to tell the object it was made for from a later one in the same place. If it went
// by place alone, it would come back to life once "second" exists.
TEST_F(LifecycleTest, HandleToDestroyedObjectReadsNoneEvenWhenTheSlotIsReused) {
    auto* first = &SceneObject::Create("first");
    Ref<SceneObject> handle(first);
    DestroyImmediate(*first);  // at once
    EXPECT_FALSE(handle);
    auto& second = SceneObject::Create("second");  // likely takes the freed slot
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Ref<SceneObject>(second));
    // A handle that was never given an object reads as none too.
    Ref<Component> none;
    EXPECT_FALSE(none);
}

TEST_F(LifecycleTest, DestroyingAParentTakesTheChildrenAndDetachesFromTheScene) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    g_nextTag = "child";
    child.AddComponent<Recorder>();
    Ref<SceneObject> childHandle(child);
    Take();
    // Destroying the parent is enough; the child is not named, yet its component gets both closing
    // hooks at the end of the frame.
    Destroy(parent);
    runtime->Step(0.0);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(Take(), (Calls{"child.OnDisable", "child.OnDestroy"}));
    // The destroyed parent must also leave the scene's list of roots, or the scene would keep an
    // entry for an object that is gone.
    EXPECT_TRUE(runtime->RootObjects(runtime->ActiveScene()).empty());
}

// A component added during Update is woken on the spot, between the spawner's Update and
// LateUpdate, but does not join the rounds of that frame. Its Start comes first in the next frame,
// ahead of the Updates.
TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    auto& object = SceneObject::Create("a");
    g_nextTag = "spawner";
    auto& spawner = object.AddComponent<Recorder>();
    runtime->Step(0.0);
    Take();
    spawner.onUpdate = [&] {
        spawner.onUpdate = nullptr;
        g_nextTag = "new";
        object.AddComponent<Recorder>();
    };
    runtime->Step(0.0);
    EXPECT_EQ(Take(), (Calls{"spawner.Update", "new.Awake", "new.OnEnable", "spawner.LateUpdate"}));
    runtime->Step(0.0);
    EXPECT_EQ(Take(), (Calls{"new.Start", "spawner.Update", "new.Update", "spawner.LateUpdate", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneUnload) {
    const SceneId level = runtime->CreateScene("Level");
    // New objects go into the active scene, so both objects below start out in the level.
    runtime->SetActiveScene(level);
    auto& manager = SceneObject::Create("manager");
    // Moves the object to the persistent scene, so unloading the level no longer takes it.
    DontDestroyOnLoad(manager);
    auto& prop = SceneObject::Create("prop");
    Ref<SceneObject> managerHandle(manager), propHandle(prop);
    // Takes effect at once: the handles are checked without a step in between.
    runtime->UnloadScene(level);
    EXPECT_TRUE(managerHandle);
    EXPECT_FALSE(propHandle);
    EXPECT_EQ(managerHandle->Scene(), runtime->PersistentScene());
}

TEST_F(LifecycleTest, FindObjectsSkipInactiveUnlessAsked) {
    auto& a = SceneObject::Create("a");
    a.AddComponent<UpdateOnly>();
    auto& b = SceneObject::Create("b");
    b.AddComponent<UpdateOnly>();
    // An object switched off is hidden from the search by type, unless inactive ones are asked
    // for, and from the search by name.
    b.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<UpdateOnly>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<UpdateOnly>(true).size(), 2u);
    EXPECT_EQ(SceneObject::Find("b"), nullptr);
    auto& child = SceneObject::Create("c", &a.GetTransform());
    // A slash separates parent from child in the name, so "a/c" is the object "c" under "a".
    EXPECT_EQ(SceneObject::Find("a/c"), &child);
}

}  // namespace

namespace {

// Destroys a named object from its own creation step, as a singleton refusing a second instance does.
class SelfRemover : public Component {
public:
    // Marks its own object while AddComponent or EndBatch is still at work on it, which is why the
    // removal must wait.
    void Awake() override { Destroy(Owner()); }
};

TEST_F(LifecycleTest, DestroyFromACreationStepOutsideAFrameWaitsForTheStepToEnd) {
    auto& object = SceneObject::Create("second");
    Ref<SceneObject> handle(object);
    // Awake has already asked for the destruction when this returns, yet the reference must stay
    // usable for the caller until a frame ends.
    auto& remover = object.AddComponent<SelfRemover>();
    EXPECT_TRUE(remover.Owner().IsDestroyPending()) << "still there for the code that made it";
    EXPECT_TRUE(handle);
    runtime->Step();
    EXPECT_FALSE(handle) << "gone at the end of the next frame";

    runtime->BeginBatch();
    auto& batched = SceneObject::Create("batched");
    Ref<SceneObject> batchedHandle(batched);
    batched.AddComponent<SelfRemover>();
    g_nextTag = "after";
    batched.AddComponent<Recorder>();
    // The batch wakes SelfRemover first, since it was created first. That marks the object, so the
    // Recorder behind it is passed over; never having woken, it gets no OnDisable or OnDestroy
    // either.
    runtime->EndBatch();
    runtime->Step();
    EXPECT_FALSE(batchedHandle);
    EXPECT_TRUE(Take().empty()) << "a component of an object being destroyed is not woken";
}

}  // namespace

namespace {

TEST_F(LifecycleTest, AnObjectWaitingForDestructionMayGoEarlierWithItsScene) {
    const SceneId level = runtime->CreateScene("Level");
    runtime->SetActiveScene(level);
    auto& doomed = SceneObject::Create("doomed");
    Destroy(doomed);
    runtime->UnloadScene(level);  // takes the object now, while its Destroy still waits for a frame end
    // The frame's end still comes to the waiting destroy, whose object went with the scene. It has
    // to be passed over, not destroyed a second time.
    runtime->Step();
    EXPECT_EQ(runtime->ObjectCount(), 0u);
}

}  // namespace
