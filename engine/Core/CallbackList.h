#pragma once
// CallbackList<Args...>: a public multicast list of (receiver, handler) pairs.
// Subscribing appends; unsubscribing removes the most recently added equal pair; raising calls every pair
// in subscription order on a snapshot taken when the raise begins, so handlers may subscribe or
// unsubscribe freely. A handler whose receiver is an engine object that has been destroyed is skipped and
// dropped, so that a long-lived list does not fill up with the handlers of objects long gone.
#include <cstdint>
#include <cstring>
#include <deque>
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
        Append(std::move(entry));
    }

    template <typename R>
    bool Remove(R* receiver, void (R::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        return RemoveLast([&](const Entry& e) { return e.receiver == receiver && e.methodKey == key; });
    }

    void Add(void (*function)(Args...)) {
        Entry entry;
        entry.receiver = reinterpret_cast<const void*>(function);
        entry.call = function;
        Append(std::move(entry));
    }

    bool Remove(void (*function)(Args...)) {
        const void* key = reinterpret_cast<const void*>(function);
        return RemoveLast(
            [&](const Entry& e) { return e.receiver == key && e.subscription == 0 && e.methodKey == MethodKey{}; });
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
        Append(std::move(entry));
        return id;
    }

    bool Remove(Subscription subscription) {
        return RemoveLast([&](const Entry& e) { return e.subscription == subscription; });
    }

    // The snapshot is kept without copying: entries added during a raise lie past the count taken at its start,
    // and entries removed during a raise are only marked, with the raise that removed them, until no raise runs.
    void Invoke(Args... args) const {
        if (m_live == 0) return;
        const std::uint64_t raise = ++m_raises;
        const std::size_t count = m_entries.size();
        ++m_depth;
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = m_entries[i];
            if (entry.removedAtRaise != 0 && entry.removedAtRaise <= raise) continue;
            if (entry.tracked && !entry.liveness) {
                MarkRemoved(entry);
                continue;
            }
            entry.call(args...);
        }
        if (--m_depth == 0) Compact();
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        for (Entry& entry : m_entries) MarkRemoved(entry);
        if (m_depth == 0) Compact();
    }
    bool Empty() const { return m_live == 0; }
    std::size_t Count() const { return m_live; }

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
        std::uint64_t removedAtRaise = 0;  // 0 while subscribed
        Function call;
    };

    // A list that is added to but seldom raised drops its dead handlers here.
    void Append(Entry entry) {
        if (m_depth == 0) {
            for (Entry& old : m_entries) {
                if (old.tracked && !old.liveness) MarkRemoved(old);
            }
            Compact();
        }
        m_entries.push_back(std::move(entry));
        ++m_live;
    }

    void MarkRemoved(Entry& entry) const {
        if (entry.removedAtRaise != 0) return;
        // Raises already under way still call it; later ones do not.
        entry.removedAtRaise = m_raises + 1;
        --m_live;
    }

    template <typename Match>
    bool RemoveLast(Match match) {
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            Entry& entry = m_entries[i];
            if (entry.removedAtRaise == 0 && match(entry)) {
                MarkRemoved(entry);
                if (m_depth == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Compact() const {
        if (m_live == m_entries.size()) return;
        std::erase_if(m_entries, [](const Entry& e) { return e.removedAtRaise != 0; });
    }

    // A deque: entries added while a raise runs never move the ones it is calling.
    mutable std::deque<Entry> m_entries;
    mutable std::uint64_t m_raises = 0;
    mutable int m_depth = 0;
    mutable std::size_t m_live = 0;
    Subscription m_nextSubscription = 1;
};

// A plain multicast event is a callback list.
template <typename... Args>
using Event = CallbackList<Args...>;

}  // namespace Engine
