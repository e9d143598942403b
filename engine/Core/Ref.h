#pragma once
// Ref<T>: a weak handle to an engine-owned object. It reads as none once the object is destroyed,
// so game code never holds a dangling pointer across frames.
#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Core/Contract.h"
#include "engine/Core/Object.h"

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            m_index = object->SlotIndex();
            m_generation = object->SlotGeneration();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other)
        : m_index(other.RawIndex()), m_generation(other.RawGeneration()) {}

    T* Get() const {
        const Detail::ObjectSlot& slot = Detail::g_objectSlots[m_index];
        return slot.generation == m_generation ? static_cast<T*>(slot.object) : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The same answer as operator bool, for code that only has a declaration of T.
    bool IsLive() const { return Detail::g_objectSlots[m_index].generation == m_generation; }
    bool IsNone() const { return Get() == nullptr; }

    // A handle of another type to the same object, or none when the object is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { *this = Ref(); }

    std::uint32_t RawIndex() const { return m_index; }
    std::uint32_t RawGeneration() const { return m_generation; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* object = Get();
        ENGINE_ASSERT(object, "A none handle was dereferenced: test it, or Get() and test the pointer");
        return object;
    }

    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;  // slot 0 has generation 1, so the none handle never resolves
};

}  // namespace Engine
