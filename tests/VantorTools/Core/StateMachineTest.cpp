/*
 * Checks a state machine whose states are components on the same object, and an updater that
 * passes frames on to listeners. The sample states write each callback to a shared list, so a test
 * compares the exact order of starts, updates and ends. Spawn builds the object, a switch or
 * EnableState changes the current state, and Steps runs frames that reach that state alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTools/Core/DesignPatterns/StateMachineComponent.h"
#include "VantorTools/Core/DesignPatterns/StateMachineUpdater.h"
#include "support/RuntimeFixture.h"

using namespace VantorTools::Core::DesignPatterns;

namespace {

std::vector<std::string> g_calls;

class Door final : public StateMachineComponent<Door> {};

// Records each callback under the state's name. Start and end call the base version first and then
// add their entry.
class DoorState : public State<Door> {
public:
    void StartState() override {
        State::StartState();
        g_calls.push_back(Name() + " start");
    }
    void EndState() override {
        State::EndState();
        g_calls.push_back(Name() + " end");
    }
    void UpdateState() override { g_calls.push_back(Name() + " update"); }
    void LateUpdateState() override { g_calls.push_back(Name() + " late"); }
    // Left open here, so DoorState cannot be created itself; the tests use it as a class that no
    // state matches exactly.
    virtual std::string Name() const = 0;
};
class Open final : public DoorState {
    std::string Name() const override { return "open"; }
};
class Closed final : public DoorState {
    std::string Name() const override { return "closed"; }
};

class StateMachineTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_calls.clear();
    }
    // Adds everything in one batch, so the object is complete with both states when the machine
    // collects them.
    Door& Spawn() {
        runtime->BeginBatch();
        Engine::SceneObject& object = runtime->CreateObject("Door");
        object.AddComponent<Open>();
        object.AddComponent<Closed>();
        Door& door = object.AddComponent<Door>();
        runtime->EndBatch();
        return door;
    }
    // Empties the list as it returns it, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> Calls() {
        std::vector<std::string> taken;
        taken.swap(g_calls);
        return taken;
    }
};

TEST_F(StateMachineTest, TheMachineTakesItsObjectsStatesAndDrivesOnlyTheCurrentOne) {
    Door& door = Spawn();
    ASSERT_EQ(door.States().size(), 2u);
    EXPECT_EQ(door.States()[0]->Context(), &door);
    Steps(1);
    EXPECT_TRUE(Calls().empty()) << "no state is current at first";

    door.SwitchToState(typeid(Open));
    Steps(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open start", "open update", "open late"}));
    door.SwitchToState(typeid(Open));
    EXPECT_TRUE(Calls().empty()) << "already current: neither end nor start";

    auto* closed = door.GetState(typeid(Closed));
    // Enabling a state from its own side also goes through the machine: the current state ends
    // before the new one starts.
    closed->EnableState();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open end", "closed start"}));
    // Returns true for the state that is already current and adds no entry, as the next check
    // shows.
    EXPECT_TRUE(closed->Activate());
    closed->DisableState();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"closed end"}));
    EXPECT_EQ(door.CurrentState(), nullptr);
}

TEST_F(StateMachineTest, GetStateMatchesTheExactClassOnly) {
    Door& door = Spawn();
    // Base classes do not match, although both states derive from them. Switching to such a type
    // finds nothing and leaves no state current.
    EXPECT_EQ(door.GetState(typeid(DoorState)), nullptr);
    EXPECT_EQ(door.GetState(typeid(State<Door>)), nullptr);
    door.SwitchToState(typeid(DoorState));
    EXPECT_EQ(door.CurrentState(), nullptr);
    EXPECT_NE(door.GetState(typeid(Closed)), nullptr);

    // Removing the current state keeps it current.
    door.SwitchToState(typeid(Closed));
    // Only takes the state out of the list that GetState searches; CurrentState still returns it.
    door.RemoveState(door.GetState(typeid(Closed)));
    EXPECT_EQ(door.GetState(typeid(Closed)), nullptr);
    EXPECT_NE(door.CurrentState(), nullptr);
}

TEST_F(StateMachineTest, TheUpdaterRelaysTheFrameToItsListeners) {
    auto& updater = runtime->CreateObject("Updater").AddComponent<StateMachineUpdater>();
    int updates = 0, lates = 0, fixed = 0;
    updater.OnUpdate.Add([&] { ++updates; });
    updater.OnLateUpdate.Add([&] { ++lates; });
    updater.OnFixedUpdate.Add([&] { ++fixed; });
    // Six frames make up 0.1 s, and 0.1 / 0.02 = 5, so physics steps are counted by elapsed time
    // and not by frame.
    Steps(6);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(lates, 6);
    EXPECT_EQ(fixed, 5) << "0.1 s of 0.02 s physics steps";
}

}  // namespace
