/*
 * Checks colliders as scene components: trigger callbacks, destruction, spatial queries, and how
 * colliders without a Rigidbody follow their transforms. The tests place a moving runner and
 * trigger items, change transforms, run steps so that contacts are worked out, then compare the
 * recorded events or query the world. Layers 8 and 10 keep runner and items apart, so a masked
 * query counts just one kind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Records the callbacks in the order they arrive, with the name of the other object. Comparing the
// whole list therefore also catches repeated or missing events.
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Owner().Name()); }
};

class ColliderTest : public Testing::RuntimeFixture {
protected:
    // The Rigidbody matters here: a runner without one would be as static as the items, and two
    // static colliders report no trigger contact.
    SceneObject& Runner() {
        auto& runner = SceneObject::Create("runner");
        runner.SetLayer(8);
        runner.AddComponent<Rigidbody>();
        runner.AddComponent<CapsuleCollider>();
        return runner;
    }
    // Has no Rigidbody, so it counts as static level geometry. The sphere keeps its default
    // radius, which the raycast test below shows to be 0.5.
    SceneObject& Item(const Vector3& at) {
        auto& item = SceneObject::Create("item");
        item.SetLayer(10);
        item.GetTransform().SetPosition(at);
        item.AddComponent<SphereCollider>().SetTrigger(true);
        return item;
    }
};

TEST_F(ColliderTest, TriggersTellBothObjectsAsTheRunnerMovesThroughAnItem) {
    auto& runner = Runner();
    auto& runnerLog = runner.AddComponent<TriggerLog>();
    auto& item = Item({3, 0, 0});
    auto& itemLog = item.AddComponent<TriggerLog>();
    Steps(3);
    EXPECT_TRUE(runnerLog.events.empty());
    runner.GetTransform().SetPosition({3, 0, 0});
    // Three steps pass with the two overlapping, yet one enter is expected: staying inside does
    // not report it again.
    Steps(3);
    EXPECT_EQ(runnerLog.events, (std::vector<std::string>{"enter item"}));
    EXPECT_EQ(itemLog.events, (std::vector<std::string>{"enter runner"}));
    runner.GetTransform().SetPosition({10, 0, 0});
    Steps(3);
    EXPECT_EQ(itemLog.events, (std::vector<std::string>{"enter runner", "exit runner"}));
}

TEST_F(ColliderTest, TwoStaticCollidersNeverMeetAndDestroyedItemsLeaveTheWorld) {
    auto& first = Item({0, 0, 0});
    auto& firstLog = first.AddComponent<TriggerLog>();
    // The centres are 0.2 apart and the radii 0.5, so the spheres clearly overlap and only the
    // missing Rigidbody explains the empty log.
    Item({0.2f, 0, 0});
    Steps(3);
    EXPECT_TRUE(firstLog.events.empty()) << "no rigidbody, no trigger contact";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 2u);
    Destroy(first);
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 1u);
}

TEST_F(ColliderTest, QueriesSeeMovedCollidersAndFilterByLayer) {
    auto& runner = Runner();
    Item({5, 0, 0});
    // No step runs between this move and the queries, so they must pick up the new position by
    // themselves.
    runner.GetTransform().SetPosition({5, 0, 1});
    // The item's surface is 0.5 from this centre and so inside the radius of 0.6; the layer mask
    // alone keeps it out of the result.
    const auto hits = Physics::OverlapSphere({5, 0, 1}, 0.6f, LayerMask::FromLayer(8));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->Owner(), &runner);
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 1}, 2.0f, LayerMask::FromLayer(10), QueryTriggers::Ignore).size(), 0u);
    const auto hit = Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f, LayerMask::FromLayer(10));
    ASSERT_TRUE(hit);
    // The ray starts at y = 10 and meets the top of the item's sphere at y = 0.5, which also shows
    // that a raycast accepts triggers by default.
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    runner.SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 1}, 0.6f, LayerMask::FromLayer(8)).empty());
}

// Level geometry without a Rigidbody is told of its moves rather than asked at every step: moved by itself, by
// its parent, while switched off, or added after the level started, it is found where it is after the next step.
TEST_F(ColliderTest, StaticCollidersFollowTheirTransformsAtTheNextStep) {
    auto& runner = Runner();
    auto& runnerLog = runner.AddComponent<TriggerLog>();
    auto& parent = SceneObject::Create("parent");
    auto& item = Item({20, 0, 0});
    item.GetTransform().SetParent(&parent.GetTransform());
    auto& other = Item({30, 0, 0});
    Steps(2);
    // Searching layer 10 alone keeps the runner, which stands at the origin, out of the counts.
    auto foundAt = [](const Vector3& at) { return Physics::OverlapSphere(at, 0.1f, LayerMask::FromLayer(10)).size(); };

    item.GetTransform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(foundAt({0, 0, 0}), 1u);
    EXPECT_EQ(foundAt({20, 0, 0}), 0u);
    EXPECT_EQ(runnerLog.events, (std::vector<std::string>{"enter item"}));

    // The item sits at the parent's origin by now, so moving the parent by 40 carries it to x =
    // 40, away from the runner, without touching its own transform.
    parent.GetTransform().SetPosition({40, 0, 0});
    Steps(2);
    EXPECT_EQ(foundAt({40, 0, 0}), 1u) << "moved with its parent";
    EXPECT_EQ(runnerLog.events, (std::vector<std::string>{"enter item", "exit item"}));

    other.SetActive(false);
    // The move happens while the object is inactive, so it must be noticed on reactivation, or the
    // collider would come back at x = 30.
    other.GetTransform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(foundAt({0, 0, 0}), 0u);
    other.SetActive(true);
    Steps(2);
    EXPECT_EQ(foundAt({0, 0, 0}), 1u) << "moved while switched off";
    other.GetTransform().SetPosition({50, 0, 0});
    Steps(2);
    EXPECT_EQ(foundAt({50, 0, 0}), 1u) << "and moved again after";

    auto& late = Item({60, 0, 0});
    late.GetTransform().SetPosition({0, 0, 0});
    item.GetTransform().SetPosition({0, 0, 0});
    Destroy(item);  // moved and gone before the step
    Steps(2);
    // Both objects were sent to the origin, but one was destroyed before the step, so a count of 2
    // would mean that its pending move had outlived it.
    EXPECT_EQ(foundAt({0, 0, 0}), 1u) << "added and moved within one frame";
}

}  // namespace
