/*
 * Checks the order in which a callback list calls its handlers, and what happens when the list
 * changes or a receiver is destroyed. Handlers write to one shared log, which the cases compare
 * with the expected calls. A raise works on the handlers present when it began, while additions
 * and removals count from the next raise. Receivers that are engine objects drop out once
 * destroyed; plain ones stay until removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Runtime.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Shared by the handlers of this suite; SetUp empties it so that cases do not see each other's
// calls.
std::vector<std::string> g_log;

// Not an engine object, so the list cannot tell when it is gone: it must outlive the raises that
// reach it.
struct Listener {
    std::string name;
    void OnValue(int v) { g_log.push_back(name + ":" + std::to_string(v)); }
    void Other(int v) { g_log.push_back(name + "-other:" + std::to_string(v)); }
};

class ListeningComponent : public Component {
public:
    void OnValue(int v) { g_log.push_back("component:" + std::to_string(v)); }
};

class CallbackListTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(CallbackListTest, RaisesInSubscriptionOrderAndRemovesTheLastEqualPair) {
    CallbackList<int> list;
    Listener a{"a"}, b{"b"};
    list.Add(&a, &Listener::OnValue);
    list.Add(&b, &Listener::OnValue);
    list.Add(&a, &Listener::OnValue);
    list.Add(&a, &Listener::Other);
    EXPECT_TRUE(list.Remove(&a, &Listener::OnValue));  // the third subscription goes
    list.Invoke(1);
    // Had the first of the two equal subscriptions been removed instead, "b:1" would come before
    // "a:1".
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:1", "b:1", "a-other:1"}));
    EXPECT_FALSE(list.Remove(&b, &Listener::Other));
}

TEST_F(CallbackListTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    CallbackList<int> list;
    Listener late{"late"};
    // Declared ahead of the handler, which captures it by reference and reads it only when raised,
    // after Add has stored the real value.
    CallbackList<int>::Subscription self = 0;
    self = list.Add([&](int v) {
        g_log.push_back("first:" + std::to_string(v));
        list.Remove(self);
        list.Add(&late, &Listener::OnValue);
    });
    Listener second{"second"};
    list.Add(&second, &Listener::OnValue);
    list.Invoke(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:1", "second:1"}));
    g_log.clear();
    list.Invoke(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"second:2", "late:2"}));
}

// A nested raise takes its own view of the list. The outer raise of 1 still holds both handlers,
// while the inner raise of 10 starts after the removal and meets just the first.
TEST_F(CallbackListTest, AHandlerRemovedByAnEarlierOneStillHearsTheRaiseUnderWay) {
    CallbackList<int> list;
    Listener later{"later"};
    list.Add([&](int v) {
        g_log.push_back("first:" + std::to_string(v));
        list.Remove(&later, &Listener::OnValue);
        // The test on `v` stops the inner raise from raising again without end.
        if (v == 1) list.Invoke(10);  // a raise inside a raise sees the list as it is now
    });
    list.Add(&later, &Listener::OnValue);
    list.Invoke(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:1", "first:10", "later:1"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(CallbackListTest, DestroyedReceiverIsSkipped) {
    CallbackList<int> list;
    auto& component = SceneObject::Create("c").AddComponent<ListeningComponent>();
    list.Add(&component, &ListeningComponent::OnValue);
    list.Invoke(1);
    // Destroy takes effect at the end of a frame, hence the step before the second raise.
    Destroy(component.Owner());
    runtime->Step();
    list.Invoke(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"component:1"}));
}

// Nobody unsubscribes here, so without a clean-up the list would gather two dead handlers a level,
// 100 after 50 levels. One round raises at each level; the other just keeps adding.
TEST_F(CallbackListTest, HandlersOfDestroyedObjectsAreDroppedWhetherRaisedOrOnlyAddedTo) {
    for (const bool raised : {true, false}) {
        SCOPED_TRACE(raised ? "raised" : "only added to");
        CallbackList<int> list;
        Listener plain{"plain"};
        list.Add(&plain, &Listener::OnValue);
        // A level's worth of objects subscribing to a list that outlives them, level after level.
        for (int level = 0; level < 50; ++level) {
            auto& component = SceneObject::Create("c").AddComponent<ListeningComponent>();
            list.Add(&component, &ListeningComponent::OnValue);
            // A lambda has no receiver of its own; passing the component ties its life in the list
            // to that object.
            list.Add([](int) {}, &component);
            if (raised) list.Invoke(level);
            Destroy(component.Owner());
            runtime->Step();
        }
        list.Invoke(99);
        EXPECT_EQ(list.Count(), 1u) << "only the handler without an engine object stays";
        EXPECT_EQ(g_log.back(), "plain:99");
        g_log.clear();
    }
}

}  // namespace
