#pragma once
// CallbackList<Args...>: a public multicast list of (receiver, handler) pairs.
// Subscribing appends; unsubscribing removes the most recently added equal pair; raising calls every pair
// in subscription order on a snapshot taken when the raise begins, so handlers may subscribe or
// unsubscribe freely. A handler whose receiver is an engine object that has been destroyed is skipped.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Engine {

template <typename... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;
    // A subscription made with a plain function object can be removed by this id.
    using Subscription = std::uint64_t;

    template <typename R>
    void Add(R* receiver, void (R::*method)(Args...)) {
        Entry entry;
        entry.receiver = receiver;
        entry.methodKey = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, R>) entry.liveness = Ref<Object>(static_cast<Object*>(receiver));
        entry.tracked = std::is_base_of_v<Object, R>;
        entry.call = [receiver, method](Args... args) { (receiver->*method)(args...); };
        m_entries.push_back(std::move(entry));
    }

    template <typename R>
    bool Remove(R* receiver, void (R::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->receiver == receiver && it->methodKey == key) {
                m_entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    void Add(void (*function)(Args...)) {
        Entry entry;
        entry.receiver = reinterpret_cast<const void*>(function);
        entry.call = function;
        m_entries.push_back(std::move(entry));
    }

    bool Remove(void (*function)(Args...)) {
        const void* key = reinterpret_cast<const void*>(function);
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (it->receiver == key && it->subscription == 0 && it->methodKey == MethodKey{}) {
                m_entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    // A function object, optionally owned by an engine object (skipped once that object is destroyed).
    Subscription Add(Function function, const Object* owner = nullptr) {
        Entry entry;
        entry.subscription = m_nextSubscription++;
        if (owner) {
            entry.liveness = Ref<Object>(const_cast<Object*>(owner));
            entry.tracked = true;
        }
        entry.call = std::move(function);
        const Subscription id = entry.subscription;
        m_entries.push_back(std::move(entry));
        return id;
    }

    bool Remove(Subscription subscription) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->subscription == subscription) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) const {
        if (m_entries.empty()) return;
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            if (entry.tracked && !entry.liveness) continue;
            entry.call(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }
    std::size_t Count() const { return m_entries.size(); }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const MethodKey& a, const MethodKey& b) {
            return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
        }
    };

    template <typename M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member pointer larger than expected");
        MethodKey key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    struct Entry {
        const void* receiver = nullptr;
        MethodKey methodKey;
        Subscription subscription = 0;
        Ref<Object> liveness;
        bool tracked = false;
        Function call;
    };

    std::vector<Entry> m_entries;
    Subscription m_nextSubscription = 1;
};

// A plain multicast event is a callback list.
template <typename... Args>
using Event = CallbackList<Args...>;

}  // namespace Engine
