#pragma once
// ListenerList<Args...>: a persistent multicast list. Listeners bound in a scene file name a target
// object and one of its registered methods; code adds runtime listeners. Raising calls the persistent
// listeners first (skipping a destroyed target), then the runtime ones, on a snapshot.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/TypeDesc.h"

namespace Engine {

struct PersistentListener {
    Ref<Object> target;
    std::string method;
    Json argument;  // the bound value passed instead of the raised ones
    bool hasArgument = false;
};

namespace Detail {
// Calls a persistent listener's method through the registry; reports failures once per raise in the log.
void InvokePersistent(const PersistentListener& listener, const std::vector<Json>& raisedArguments);

template <typename A>
Json ArgumentToJson(const A& value) {
    using Value = std::remove_cvref_t<std::remove_pointer_t<A>>;
    if constexpr (std::is_base_of_v<Object, Value>) {
        if constexpr (std::is_pointer_v<A>) return value ? LiveReference(*value) : Json(nullptr);
        else return LiveReference(value);
    } else {
        SerializeContext context;
        return TypeOf<std::remove_cvref_t<A>>().toJson(&value, TypeOf<std::remove_cvref_t<A>>(), context);
    }
}
}  // namespace Detail

template <typename... Args>
class ListenerList {
public:
    using Subscription = typename CallbackList<Args...>::Subscription;

    template <typename R>
    void AddListener(R* receiver, void (R::*method)(Args...)) {
        m_runtime.Add(receiver, method);
    }
    template <typename R>
    bool RemoveListener(R* receiver, void (R::*method)(Args...)) {
        return m_runtime.Remove(receiver, method);
    }
    Subscription AddListener(std::function<void(Args...)> function, const Object* owner = nullptr) {
        return m_runtime.Add(std::move(function), owner);
    }
    bool RemoveListener(Subscription subscription) { return m_runtime.Remove(subscription); }
    void RemoveAllListeners() { m_runtime.Clear(); }

    void AddPersistentListener(Object& target, std::string method) {
        m_persistent.push_back({Ref<Object>(target), std::move(method), {}, false});
    }
    std::vector<PersistentListener>& PersistentListeners() { return m_persistent; }
    const std::vector<PersistentListener>& PersistentListeners() const { return m_persistent; }

    void Invoke(Args... args) const {
        if (!m_persistent.empty()) {
            const std::vector<PersistentListener> snapshot = m_persistent;
            std::vector<Json> raised;
            if constexpr (sizeof...(Args) > 0) raised = {Detail::ArgumentToJson(args)...};
            for (const PersistentListener& listener : snapshot) {
                if (!listener.target) continue;
                Detail::InvokePersistent(listener, raised);
            }
        }
        m_runtime.Invoke(args...);
    }

    std::size_t Count() const { return m_persistent.size() + m_runtime.Count(); }

private:
    std::vector<PersistentListener> m_persistent;
    CallbackList<Args...> m_runtime;
};

// In files: [{"target": <reference>, "method": "Name", "argument": <value>}], persistent listeners only.
Json PersistentListenersToJson(const std::vector<PersistentListener>& listeners, SerializeContext& context);
bool PersistentListenersFromJson(std::vector<PersistentListener>& listeners, const Json& value,
                                 DeserializeContext& context, const JsonPath& path);

template <typename... Args>
struct TypeTraits<ListenerList<Args...>> {
    static TypeDesc Describe() {
        TypeDesc d;
        d.kind = TypeKind::Listener;
        d.name = "ListenerList";
        d.toJson = [](const void* address, const TypeDesc&, SerializeContext& context) -> Json {
            return PersistentListenersToJson(static_cast<const ListenerList<Args...>*>(address)->PersistentListeners(),
                                             context);
        };
        d.fromJson = [](void* address, const Json& value, const TypeDesc&, DeserializeContext& context,
                        const JsonPath& path) -> bool {
            return PersistentListenersFromJson(static_cast<ListenerList<Args...>*>(address)->PersistentListeners(),
                                               value, context, path);
        };
        return d;
    }
};

}  // namespace Engine
