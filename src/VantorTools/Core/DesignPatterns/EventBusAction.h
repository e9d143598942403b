#pragma once
// Events of the event bus. An event is a class deriving from EventBusAction<> (no argument) or
// EventBusAction<T> (one argument), with a public constructor without arguments; the hub makes the one
// object of each event class:
//
//   class OnFinish : public EventBusAction<OnFinishArgs> {};
//   EventBus::Get<OnFinish>()->AddListener(this, &GameManager::OnLevelFinished);
//
// Listeners are called in the order they were added, on a snapshot taken when Invoke begins; removing
// takes away the most recently added equal listener; a listener whose receiver (an engine object) has been
// destroyed is skipped.
#include <functional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Object.h"

namespace VantorTools::Core::DesignPatterns {

class BaseEventBusAction {
public:
    virtual ~BaseEventBusAction() = default;

protected:
    BaseEventBusAction() = default;
};

template <typename... Args>
class EventBusAction : public BaseEventBusAction {
public:
    using Callback = Engine::CallbackList<Args...>;
    using Subscription = typename Callback::Subscription;

    template <typename R>
    void AddListener(R* receiver, void (R::*handler)(Args...)) {
        callback.Add(receiver, handler);
    }
    template <typename R>
    void RemoveListener(R* receiver, void (R::*handler)(Args...)) {
        callback.Remove(receiver, handler);
    }
    // A function object, skipped once `owner` (when given) is destroyed; removed by its subscription.
    Subscription AddListener(std::function<void(Args...)> handler, const Engine::Object* owner = nullptr) {
        return callback.Add(std::move(handler), owner);
    }
    void RemoveListener(Subscription subscription) { callback.Remove(subscription); }

    void RemoveAllListener() { callback.Clear(); }
    void Invoke(Args... args) const { callback.Invoke(args...); }

    std::size_t ListenerCount() const { return callback.Count(); }

protected:
    EventBusAction() = default;

private:
    Callback callback;
};

}  // namespace VantorTools::Core::DesignPatterns
