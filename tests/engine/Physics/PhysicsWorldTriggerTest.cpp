/*
 * Drives a small PhysicsWorld by hand and checks which trigger contacts each DetectTriggers call
 * reports. The tests add colliders, change them, then call Step, which runs one detection and
 * renders the contacts as text to compare with an exact string. The world remembers the pairs
 * touching at the previous call, so the order of changes and steps is what each test is about.
 * Handles in a fresh world are 1, 2, 3 in order of adding, and the literal strings depend on that.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Steps = std::vector<std::string>;

// Each test gets its own world, so handles start again at 1. The contacts of the latest Step stay
// in the member for tests that also look at user data.
class PhysicsWorldTriggerTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    std::vector<TriggerContact> contacts;

    ColliderId Add(const ColliderShape& shape, const Vector3& position, bool isStatic, bool isTrigger,
                   std::uint64_t userData = 0) {
        ColliderDesc desc;
        desc.shape = shape;
        desc.position = position;
        desc.isStatic = isStatic;
        desc.isTrigger = isTrigger;
        desc.userData = userData;
        return world.Add(desc);
    }
    // A static trigger. Its user data 77, against 88 for a runner, shows whether the two owners
    // are ever swapped in a contact.
    ColliderId Coin(const Vector3& position) { return Add(ColliderShape::Sphere(0.5f), position, true, true, 77); }
    // A moving solid, the usual other side of a contact. The capsule's ends are rounded by the
    // same 0.5 radius as its side.
    ColliderId Runner(const Vector3& position) {
        return Add(ColliderShape::Capsule(0.5f, 2.0f), position, false, false, 88);
    }
    // Sets the whole pose, so rotation and scale go back to identity and one.
    void MoveTo(ColliderId id, const Vector3& position) {
        world.SetPose(id, position, Quaternions::Identity, Vectors::One);
    }

    // One fixed step's contacts as "Enter 1>2, Stay 3>2".
    std::string Step() {
        // The vector is reused from step to step; the exact strings expected below require that
        // nothing from an earlier step remains in it.
        world.DetectTriggers(contacts);
        std::string text;
        for (const TriggerContact& contact : contacts) {
            if (!text.empty()) text += ", ";
            switch (contact.phase) {
                case TriggerContact::Phase::Enter: text += "Enter "; break;
                case TriggerContact::Phase::Stay: text += "Stay "; break;
                case TriggerContact::Phase::Exit: text += "Exit "; break;
            }
            // The trigger's handle comes first, whichever collider was added first.
            text += std::to_string(contact.trigger) + ">" + std::to_string(contact.other);
        }
        return text;
    }
};

// The two radii of 0.5 touch within a distance of 1. At k = 5 the runner is at x = 3.8, 1.2 short
// of the coin; at k = 6 it is at 4.5 and enters; at k = 9 it is at 6.6 and exits.
TEST_F(PhysicsWorldTriggerTest, ARunnerPassingACoinEntersStaysAndExits) {
    const ColliderId coin = Coin({5, 1, 0});
    const ColliderId runner = Runner({0, 1, 0});
    ASSERT_EQ(coin, 1u);
    ASSERT_EQ(runner, 2u);
    Steps steps;
    for (int k = 0; k < 14; ++k) {
        // Overlapping (within 1 of the coin's centre) at x = 4.5, 5.2 and 5.9.
        MoveTo(runner, {0.3f + 0.7f * static_cast<float>(k), 1, 0});
        steps.push_back(Step());
        if (k == 6) {
            ASSERT_EQ(contacts.size(), 1u);
            EXPECT_EQ(contacts[0].triggerUserData, 77u);
            EXPECT_EQ(contacts[0].otherUserData, 88u);
        }
    }
    const Steps expected = {"", "", "", "", "", "", "Enter 1>2", "Stay 1>2", "Stay 1>2", "Exit 1>2", "", "", "", ""};
    EXPECT_EQ(steps, expected);

    // Away and straight back between two steps is no contact at all; away for a step is an exit and a new enter.
    MoveTo(runner, {5, 1, 0});
    EXPECT_EQ(Step(), "Enter 1>2");
    MoveTo(runner, {300, 1, 0});
    MoveTo(runner, {5, 1, 0});
    EXPECT_EQ(Step(), "Stay 1>2");
    MoveTo(runner, {300, 1, 0});
    EXPECT_EQ(Step(), "Exit 1>2");
    MoveTo(runner, {5, 1, 0});
    EXPECT_EQ(Step(), "Enter 1>2");
}

TEST_F(PhysicsWorldTriggerTest, DisablingOrRemovingEitherSideExits) {
    const ColliderId coin = Coin({0, 1, 0});
    const ColliderId runner = Runner({0, 1, 0});
    EXPECT_EQ(Step(), "Enter 1>2");

    world.SetEnabled(runner, false);
    EXPECT_EQ(Step(), "Exit 1>2");
    // An exit is reported once, not at every later step.
    EXPECT_EQ(Step(), "");
    world.SetEnabled(runner, true);
    EXPECT_EQ(Step(), "Enter 1>2");
    // Now the trigger side is switched off, with the same outcome as for the other side.
    world.SetEnabled(coin, false);
    EXPECT_EQ(Step(), "Exit 1>2");
    world.SetEnabled(coin, true);
    EXPECT_EQ(Step(), "Enter 1>2");
    // Off and on again within one step changes nothing.
    world.SetEnabled(runner, false);
    world.SetEnabled(runner, true);
    EXPECT_EQ(Step(), "Stay 1>2");

    // The exit of a removed collider still carries both owners' data.
    world.Remove(runner);
    EXPECT_EQ(Step(), "Exit 1>2");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].triggerUserData, 77u);
    EXPECT_EQ(contacts[0].otherUserData, 88u);
    // The removed collider is forgotten after its one exit.
    EXPECT_EQ(Step(), "");

    const ColliderId second = Runner({0, 1, 0});
    // The new runner's handle is not assumed, only used.
    EXPECT_EQ(Step(), "Enter 1>" + std::to_string(second));
    world.Remove(coin);
    EXPECT_EQ(Step(), "Exit 1>" + std::to_string(second));
    EXPECT_EQ(Step(), "");
}

// Runs through all 16 mixes of static and trigger for two overlapping spheres; the low two bits
// describe a, the next two b. Nine of them make a contact: 12 have at least one trigger, and 3 of
// those are lost because both sides are static.
TEST_F(PhysicsWorldTriggerTest, APairNeedsATriggerAndSomethingThatIsNotStatic) {
    for (int combo = 0; combo < 16; ++combo) {
        const bool aStatic = (combo & 1) != 0;
        const bool aTrigger = (combo & 2) != 0;
        const bool bStatic = (combo & 4) != 0;
        const bool bTrigger = (combo & 8) != 0;
        // A fresh world for each mix, so every contact must be an Enter.
        PhysicsWorld pair;
        ColliderDesc desc;
        desc.shape = ColliderShape::Sphere(1.0f);
        desc.isStatic = aStatic;
        desc.isTrigger = aTrigger;
        // Added disabled and enabled after b, so that a has the lower handle yet becomes active
        // last.
        desc.enabled = false;
        const ColliderId a = pair.Add(desc);
        // The centres are 0.5 apart and the radii add up to 2, so only the flags can prevent a
        // contact.
        desc.position = {0.5f, 0, 0};
        desc.isStatic = bStatic;
        desc.isTrigger = bTrigger;
        desc.enabled = true;
        const ColliderId b = pair.Add(desc);
        pair.SetEnabled(a, true);  // the higher handle entered the world first

        pair.DetectTriggers(contacts);
        const std::string what = std::string("a ") + (aStatic ? "static " : "moving ") +
                                 (aTrigger ? "trigger" : "solid") + ", b " + (bStatic ? "static " : "moving ") +
                                 (bTrigger ? "trigger" : "solid");
        const bool expected = (aTrigger || bTrigger) && !(aStatic && bStatic);
        ASSERT_EQ(contacts.size(), expected ? 1u : 0u) << what;
        if (!expected) continue;
        EXPECT_EQ(contacts[0].phase, TriggerContact::Phase::Enter) << what;
        // When both are triggers the lower handle is the trigger.
        EXPECT_EQ(contacts[0].trigger, aTrigger ? a : b) << what;
        EXPECT_EQ(contacts[0].other, aTrigger ? b : a) << what;
    }
}

TEST_F(PhysicsWorldTriggerTest, ShapesNotBoundsDecideContact) {
    // A turned crate whose bounds reach the coin long before its faces do.
    ColliderDesc crate;
    // Edges of 2, so each face is 1 from the centre, while the turned box's bounds reach 1.41
    // along x and z. The coin's bounds start at 0.6 and overlap them in every pose used here.
    crate.shape = ColliderShape::Box({2, 2, 2});
    crate.rotation = glm::angleAxis(glm::radians(45.0f), Vectors::Up);
    crate.position = {0, 0, 0};
    const ColliderId box = world.Add(crate);
    const ColliderId coin = Coin({1.1f, 0, 1.1f});  // 0.556 from the crate's face
    EXPECT_EQ(Step(), "");
    // The coin is now 1.414 from the crate's centre along the face normal; less 1 for the face
    // that leaves 0.414, under its radius of 0.5.
    world.SetPose(box, {0.1f, 0, 0.1f}, crate.rotation, Vectors::One);  // 0.41 from the face
    EXPECT_EQ(Step(), "Enter " + std::to_string(coin) + ">" + std::to_string(box));
    world.SetPose(box, {0, 0, 0}, crate.rotation, Vectors::One);
    EXPECT_EQ(Step(), "Exit " + std::to_string(coin) + ">" + std::to_string(box));
}

TEST_F(PhysicsWorldTriggerTest, ContactsComeInTriggerThenOtherOrder) {
    const ColliderId zoneA = Add(ColliderShape::Box({4, 4, 4}), {0, 0, 0}, true, true);
    const ColliderId runner = Runner({0, 0, 0});
    const ColliderId zoneB = Add(ColliderShape::Sphere(2.0f), {0.5f, 0, 0}, true, true);
    const ColliderId enemy = Runner({0.2f, 0, 0});
    ASSERT_EQ((std::vector<ColliderId>{zoneA, runner, zoneB, enemy}), (std::vector<ColliderId>{1, 2, 3, 4}));
    // The zones overlap each other too, but both are static, so no 1>3 appears.
    EXPECT_EQ(Step(), "Enter 1>2, Enter 1>4, Enter 3>2, Enter 3>4");
    MoveTo(enemy, {50, 0, 0});
    // Sorted by handles alone: phases are mixed rather than grouped.
    EXPECT_EQ(Step(), "Stay 1>2, Exit 1>4, Stay 3>2, Exit 3>4");
    MoveTo(enemy, {0, 0, 0});
    MoveTo(runner, {0, 0, 50});
    EXPECT_EQ(Step(), "Exit 1>2, Enter 1>4, Exit 3>2, Enter 3>4");
}

// Changes one flag at a time between steps. Nothing moves, so every enter and exit comes from the
// flags.
TEST_F(PhysicsWorldTriggerTest, BecomingSolidOrStaticEndsAContact) {
    const ColliderId coin = Coin({0, 1, 0});
    const ColliderId runner = Runner({0, 1, 0});
    EXPECT_EQ(Step(), "Enter 1>2");
    world.SetTrigger(coin, false);
    EXPECT_EQ(Step(), "Exit 1>2");
    world.SetTrigger(runner, true);
    // The runner is now the only trigger, so it comes first although its handle is higher.
    EXPECT_EQ(Step(), "Enter 2>1");
    world.SetStatic(runner, true);
    EXPECT_EQ(Step(), "Exit 2>1");
    world.SetStatic(coin, false);
    // One side that is not static is enough, even when it is the solid one.
    EXPECT_EQ(Step(), "Enter 2>1");
}

}  // namespace
}  // namespace Engine
