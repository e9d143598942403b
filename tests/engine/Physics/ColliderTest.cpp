#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Owner().Name()); }
};

class ColliderTest : public Testing::RuntimeFixture {
protected:
    SceneObject& Runner() {
        auto& runner = SceneObject::Create("runner");
        runner.SetLayer(8);
        runner.AddComponent<Rigidbody>();
        runner.AddComponent<CapsuleCollider>();
        return runner;
    }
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
    runner.GetTransform().SetPosition({5, 0, 1});
    const auto hits = Physics::OverlapSphere({5, 0, 1}, 0.6f, LayerMask::FromLayer(8));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->Owner(), &runner);
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 1}, 2.0f, LayerMask::FromLayer(10), QueryTriggers::Ignore).size(), 0u);
    const auto hit = Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f, LayerMask::FromLayer(10));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    runner.SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 1}, 0.6f, LayerMask::FromLayer(8)).empty());
}

}  // namespace
