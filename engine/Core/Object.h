#pragma once
// Base of everything the engine owns and game code refers to by handle: scene objects, components, assets.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Object;

namespace Detail {
// Handles resolve through this table: an index plus a generation that changes when the slot is reused,
// so a handle to a destroyed object reads as none without touching freed memory.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Never destroyed: objects kept in other static storage may still release their slots at exit.
extern std::vector<ObjectSlot>& g_objectSlots;  // process-wide: one table, so no handle outlives its object
}  // namespace Detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the lifetime of the process (never reused, unlike slots).
    std::uint64_t InstanceId() const { return m_instanceId; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // True once Destroy has been asked for; the object is still found until the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }

    std::uint32_t SlotIndex() const { return m_slot; }
    std::uint32_t SlotGeneration() const { return Detail::g_objectSlots[m_slot].generation; }

protected:
    void MarkDestroyPending() { m_destroyPending = true; }
    // Makes every handle to this object read as none from now on, before the memory goes.
    void ReleaseSlot();

private:
    std::string m_name;
    std::uint64_t m_instanceId;
    std::uint32_t m_slot;
    bool m_slotReleased = false;
    bool m_destroyPending = false;

    friend class Runtime;
};

}  // namespace Engine
