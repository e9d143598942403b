/*
 * Checks the event bus: one shared object per event class, reached by type, to which listeners are
 * added and on which Invoke calls them. The fixture supplies the runtime and the captured log that
 * the tests read. Listeners can be removed by handler, by subscription or all together, and one
 * may be tied to a scene object whose destruction silences it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "engine/Core/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace EventSamples {

using VantorTools::Core::DesignPatterns::EventBusAction;

class Ping : public EventBusAction<> {};
class Scored : public EventBusAction<int> {};
class Unheard : public EventBusAction<std::string> {};

struct Listener {
    std::vector<int> heard;
    void OnScored(int points) { heard.push_back(points); }
};

}  // namespace EventSamples

namespace {

using namespace EventSamples;
using VantorTools::Core::DesignPatterns::EventBus;

using EventBusTest = Testing::RuntimeFixture;

TEST_F(EventBusTest, OneObjectPerEventClassAndASecondBindIsAnErrorThatKeepsTheFirst) {
    Ping* ping = EventBus::Get<Ping>();
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(EventBus::Get<Ping>(), ping);
    // The two classes are unrelated, so the pointers are compared as plain addresses.
    EXPECT_NE(static_cast<void*>(EventBus::Get<Scored>()), static_cast<void*>(ping));

    // Binding again logs an error and returns the object already there, so pointers handed out
    // earlier stay valid.
    EXPECT_EQ(EventBus::Hub().Bind<Ping>(), ping);
    EXPECT_TRUE(log.Contains("EventBusAction already registered for type EventSamples::Ping"));
}

TEST_F(EventBusTest, ListenersAreCalledInOrderAndRemovingTakesTheLastEqualOne) {
    Scored& scored = *EventBus::Get<Scored>();
    scored.Invoke(1);  // nobody listens: nothing happens

    Listener listener;
    std::vector<std::string> order;
    scored.AddListener(&listener, &Listener::OnScored);
    scored.AddListener([&](int) { order.push_back("lambda"); });
    scored.AddListener(&listener, &Listener::OnScored);
    scored.Invoke(5);
    EXPECT_EQ(listener.heard, (std::vector<int>{5, 5})) << "a handler added twice is called twice";
    EXPECT_EQ(order.size(), 1u);

    // One call takes away one of the two equal registrations, so 7 is heard once and the list
    // becomes 5, 5, 7.
    scored.RemoveListener(&listener, &Listener::OnScored);
    scored.Invoke(7);
    EXPECT_EQ(listener.heard, (std::vector<int>{5, 5, 7}));

    scored.RemoveAllListener();
    scored.Invoke(9);
    EXPECT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(scored.ListenerCount(), 0u);
}

TEST_F(EventBusTest, AListenerMayUnsubscribeWhileCalledAndADestroyedReceiverIsSkipped) {
    Ping& ping = *EventBus::Get<Ping>();
    int calls = 0;
    // Declared before the lambda and captured by reference, because the id is known only once
    // AddListener has returned.
    Ping::Subscription self = 0;
    self = ping.AddListener([&] {
        ++calls;
        ping.RemoveListener(self);
    });
    int later = 0;
    ping.AddListener([&] { ++later; });
    Engine::SceneObject& owner = Engine::SceneObject::Create("Owner");
    int owned = 0;
    ping.AddListener([&] { ++owned; }, &owner);
    Engine::Destroy(owner);
    // Lets a frame pass so that the destruction has taken effect before the event is raised.
    Steps(1);

    ping.Invoke();
    ping.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 2) << "the snapshot still reached the listener after it";
    EXPECT_EQ(owned, 0);
}

}  // namespace
