/*
 * Pins down the rules of the Singleton base: which instance registers, what becomes of a second
 * one, when access creates one, and what a quit changes. The sample classes differ in their
 * settings, and the tests look at them through Instance, the runtime's objects and a shared list
 * that OnUninstantiate writes to. Destroyed objects may still be around until the next frame, so
 * tests run Steps(1) before they check that something has gone. The order in which a component is
 * added, disabled and activated matters, because registration is tried in its creation step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"

namespace SingletonSamples {

using VantorTools::Core::DesignPatterns::Singleton;
using VantorTools::Core::DesignPatterns::SingletonAttribute;
using Mode = SingletonAttribute;

// Lives outside the components because it is read after they are destroyed. Entries have the form
// class:tag, such as "Replacing:1"; it outlasts a single test, so SetUp clears it.
std::vector<std::string> g_uninstantiated;

// No settings: survives scene loads, a newcomer is ignored, made on demand, only the component goes.
class OnDemand final : public Singleton<OnDemand> {};

// Like the level manager: lives in its scene, never made on demand, a newcomer goes with its object.
class SceneOnly final : public Singleton<SceneOnly> {
public:
    // The values go by position: scene loads, second instance, creation on access, and what is
    // destroyed. SceneObject as the last one takes the whole object and not just the component.
    static constexpr SingletonAttribute SingletonSettings{
        Mode::DontDestroyOnLoadMode::Disable, Mode::MultipleInstanceMode::Ignore, Mode::AutoCreateMode::Disable,
        Mode::DestroyMode::SceneObject};
    // Tells instances apart. It is a registered field, so a scene file can set it; instances added
    // from code start at 0.
    int tag = 0;

protected:
    // Expected for the registered instance only; a rejected newcomer or an unregistered spare must
    // leave no entry.
    void OnUninstantiate() override { g_uninstantiated.push_back("SceneOnly:" + std::to_string(tag)); }
};

// Like the game manager: a newcomer replaces the registered instance and its object.
class Replacing final : public Singleton<Replacing> {
public:
    static constexpr SingletonAttribute SingletonSettings{
        Mode::DontDestroyOnLoadMode::Enable, Mode::MultipleInstanceMode::Replace, Mode::AutoCreateMode::Disable,
        Mode::DestroyMode::SceneObject};
    int tag = 0;

protected:
    void OnUninstantiate() override { g_uninstantiated.push_back("Replacing:" + std::to_string(tag)); }
};

// Runs an action in its first Update, to make things happen inside a frame.
class OnFirstUpdate final : public Engine::Component {
public:
    std::function<void()> action;
    // The action is emptied before it runs, so it happens once and later frames find nothing to
    // do.
    void Update() override {
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// Only the quit test uses this class: the quit notice lasts for the rest of the runtime.
class QuitAware final : public Singleton<QuitAware> {};

}  // namespace SingletonSamples

ENGINE_REGISTER(SingletonSamples::OnDemand) {}
// The registered name is what scene files use to find the class, and tag must be a field here
// because Holder writes it for every component it describes.
ENGINE_REGISTER(SingletonSamples::SceneOnly) { type.Field("tag", &SingletonSamples::SceneOnly::tag); }
ENGINE_REGISTER(SingletonSamples::Replacing) { type.Field("tag", &SingletonSamples::Replacing::tag); }
ENGINE_REGISTER(SingletonSamples::QuitAware) {}

namespace {

using namespace SingletonSamples;
using Engine::SceneObject;

class SingletonTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        // The base goes first because the lines below already use runtime.
        RuntimeFixture::SetUp();
        g_uninstantiated.clear();
        scene = runtime->CreateScene("Level");
        runtime->SetActiveScene(scene);
    }

    // A scene file's objects, built in one batch as a scene load builds them.
    void LoadScene(const std::vector<Engine::Json>& objects) {
        Engine::Json document = {{"name", "Level"}, {"objects", Engine::Json::array()}};
        for (const Engine::Json& object : objects) document["objects"].push_back(object);
        Engine::SceneFile::Load(document, "Level.scene.json", scene);
    }
    // Describes one object with one component: Holder("First", "SingletonSamples::SceneOnly", 1)
    // gives an object First whose SceneOnly has tag 1. The type must be registered with a tag
    // field.
    static Engine::Json Holder(const std::string& name, const std::string& type, int tag) {
        return {{"name", name}, {"components", {{{"type", type}, {"fields", {{"tag", tag}}}}}}};
    }

    Engine::SceneId scene;
};

TEST_F(SingletonTest, SingletonsRunTheirCreationStepBeforeOrdinaryComponents) {
    EXPECT_EQ(OnDemand::ExecutionOrder, -1000);
    EXPECT_EQ(SceneObject::Create("Any").AddComponent<OnDemand>().GetExecutionOrder(), -1000);
}

TEST_F(SingletonTest, WithoutAutoCreateEveryAccessSearchesAgainAndFindsNothingUntilOneIsThere) {
    EXPECT_EQ(SceneOnly::Instance(), nullptr);
    EXPECT_EQ(SceneOnly::Instance(), nullptr);
    // Counted after two accesses that found nothing; the one object added by the end is Holder.
    const std::size_t objects = runtime->ObjectCount();

    // A component disabled during its creation step is not found then, but a later access searches again.
    SceneObject& holder = SceneObject::Create("Holder");
    // On an inactive object the creation step does not run yet, which leaves time to disable the
    // component. Activating the object then runs that step on a disabled component, which the
    // search does not find.
    holder.SetActive(false);
    auto& hidden = holder.AddComponent<SceneOnly>();
    hidden.SetEnabled(false);
    holder.SetActive(true);
    EXPECT_EQ(SceneOnly::Instance(), nullptr);
    hidden.SetEnabled(true);
    EXPECT_EQ(SceneOnly::Instance(), &hidden);
    EXPECT_EQ(runtime->ObjectCount(), objects + 1) << "nothing was created on demand";
}

TEST_F(SingletonTest, WithAutoCreateTheFirstAccessMakesAnObjectNamedAfterTheClassThatSurvivesSceneLoads) {
    OnDemand* made = OnDemand::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name(), "SingletonSamples::OnDemand");
    EXPECT_EQ(OnDemand::Instance(), made) << "registered once";

    // The scene that was active when the instance was made goes away, so the object survives only
    // because it was moved to the persistent scene.
    runtime->UnloadScene(scene);
    ASSERT_EQ(OnDemand::Instance(), made) << "kept across the unload of the scene that was active";
    EXPECT_EQ(made->Owner().Scene(), runtime->PersistentScene());
}

TEST_F(SingletonTest, ASecondInstanceInAnIgnoringClassLosesItsWholeObjectAndTheFirstStaysRegistered) {
    // Both objects arrive in one batch, so the first in the file has to win even though the second
    // already exists when registration starts.
    LoadScene({Holder("First", "SingletonSamples::SceneOnly", 1), Holder("Second", "SingletonSamples::SceneOnly", 2)});
    ASSERT_NE(SceneOnly::Instance(), nullptr);
    EXPECT_EQ(SceneOnly::Instance()->tag, 1);
    Steps(1);
    EXPECT_EQ(runtime->FindObject("Second"), nullptr) << "the newcomer's scene object is gone";
    ASSERT_NE(runtime->FindObject("First"), nullptr);
    EXPECT_EQ(SceneOnly::Instance()->tag, 1);
    EXPECT_TRUE(g_uninstantiated.empty()) << "the destroyed newcomer was never the registered instance";
    EXPECT_EQ(SceneOnly::Instance()->Owner().Scene(), scene) << "DontDestroyOnLoad Disable keeps it in its scene";
}

TEST_F(SingletonTest, IgnoringWithComponentDestroyModeTakesTheNewcomerComponentAndKeepsItsObject) {
    // OnDemand declares no settings, so this covers the defaults: the newcomer is ignored and
    // loses only its component.
    OnDemand& first = SceneObject::Create("First").AddComponent<OnDemand>();
    SceneObject& other = SceneObject::Create("Other");
    other.AddComponent<OnDemand>();
    Steps(1);
    EXPECT_EQ(OnDemand::Instance(), &first);
    EXPECT_EQ(other.GetComponent<OnDemand>(), nullptr);
    EXPECT_NE(runtime->FindObject("Other"), nullptr);
}

TEST_F(SingletonTest, ASecondInstanceInAReplacingClassDestroysTheFirstObjectAndTheSurvivorIsRegistered) {
    // The same replacement is tried at three moments, because the old instance may be
    // unregistered, registered, or found again by a search while it is on its way out.
    enum class Arrival { SameSceneLoad, BetweenFrames, InsideAFrame };
    for (Arrival arrival : {Arrival::SameSceneLoad, Arrival::BetweenFrames, Arrival::InsideAFrame}) {
        SCOPED_TRACE(static_cast<int>(arrival));
        g_uninstantiated.clear();
        const Engine::Json newcomer = Holder("New", "SingletonSamples::Replacing", 2);
        if (arrival == Arrival::SameSceneLoad) {
            LoadScene({Holder("Old", "SingletonSamples::Replacing", 1), newcomer});
        } else {
            LoadScene({Holder("Old", "SingletonSamples::Replacing", 1)});
            Steps(1);
            ASSERT_EQ(Replacing::Instance()->tag, 1);
            // Holds its own copy of the JSON, since the component keeps the action and runs it in
            // a later frame, after this block has ended.
            auto spawn = [newcomer] { Engine::SceneFile::Instantiate(newcomer, "New", nullptr); };
            if (arrival == Arrival::BetweenFrames) {
                spawn();
            } else {
                SceneObject::Create("Spawner").AddComponent<OnFirstUpdate>().action = spawn;
            }
        }
        Steps(1);
        EXPECT_EQ(runtime->FindObject("Old"), nullptr);
        ASSERT_NE(Replacing::Instance(), nullptr);
        EXPECT_EQ(Replacing::Instance()->tag, 2) << "once the old one is gone the registry names the survivor";
        if (arrival == Arrival::InsideAFrame) {
            // Inside a frame the search found the old instance again before it went, so it was told.
            EXPECT_EQ(g_uninstantiated, (std::vector<std::string>{"Replacing:1"}));
        }
        // Clears the survivor, so the next pass starts with no Replacing instance.
        Replacing::Uninstantiate(true);
        Steps(1);
        EXPECT_EQ(Replacing::Instance(), nullptr);
    }
}

TEST_F(SingletonTest, DestroyingAnInstanceThatIsNotRegisteredChangesNothing) {
    // Disabled during its creation step, it finds nothing enabled to register and stays unregistered.
    SceneObject& spareObject = SceneObject::Create("Spare");
    spareObject.SetActive(false);
    SceneOnly& spare = spareObject.AddComponent<SceneOnly>();
    spare.SetEnabled(false);
    spareObject.SetActive(true);
    // Makes sure the creation step has really run; otherwise the test would only show that a
    // component that never woke is not registered.
    ASSERT_TRUE(spare.HasAwoken());
    SceneOnly& registered = SceneObject::Create("Registered").AddComponent<SceneOnly>();
    registered.tag = 1;
    ASSERT_EQ(SceneOnly::Instance(), &registered);

    Engine::Destroy(spare);
    EXPECT_EQ(SceneOnly::Instance(), &registered);
    EXPECT_TRUE(g_uninstantiated.empty());

    Engine::Destroy(registered.Owner());
    Steps(1);
    // The exact list also shows that the spare, whose tag is 0, never reported "SceneOnly:0".
    EXPECT_EQ(g_uninstantiated, (std::vector<std::string>{"SceneOnly:1"})) << "the registered one is told";
    EXPECT_EQ(SceneOnly::Instance(), nullptr);
}

TEST_F(SingletonTest, InstantiateForcesCreationOnTheGivenHost) {
    SceneObject& host = SceneObject::Create("Host");
    // SceneOnly is not created on access, but an explicit Instantiate still adds it, here to the
    // given host.
    SceneOnly::Instantiate(nullptr, &host);
    ASSERT_NE(SceneOnly::Instance(), nullptr);
    EXPECT_EQ(&SceneOnly::Instance()->Owner(), &host);
    EXPECT_EQ(host.GetComponents<SceneOnly>().size(), 1u) << "the added component found itself registered";

    // With false only the component goes, although the class's destroy mode names the whole
    // object.
    SceneOnly::Uninstantiate(false);
    Steps(1);
    EXPECT_EQ(SceneOnly::Instance(), nullptr);
    EXPECT_NE(runtime->FindObject("Host"), nullptr) << "only the component went";
}

TEST_F(SingletonTest, AfterTheQuitNoticeNothingRegistersOrIsCreated) {
    SceneObject::Create("Holder").AddComponent<QuitAware>();
    runtime->Quit();
    // The registered instance can still be reached after Quit. It is destroyed here so that the
    // next access would have to create one, which this class normally allows.
    Engine::Destroy(*QuitAware::Instance());
    Steps(1);
    const std::size_t objects = runtime->ObjectCount();
    EXPECT_EQ(QuitAware::Instance(), nullptr);
    SceneObject::Create("Late").AddComponent<QuitAware>();
    EXPECT_EQ(QuitAware::Instance(), nullptr) << "a newcomer does not register either";
    EXPECT_EQ(runtime->ObjectCount(), objects + 1) << "only the object made here";

    // The old runtime is destroyed before the new one is built; assigning directly would have both
    // alive for a moment.
    runtime.reset();
    runtime = std::make_unique<Engine::Runtime>();
    EXPECT_NE(QuitAware::Instance(), nullptr) << "the next runtime has not quit";
}

}  // namespace
