#include "engine/Core/Object.h"

namespace Engine {

// The handle table and the ids are the process's: a generation or an id never repeats within it, so a handle
// kept past its runtime (in a class-wide field, say) reads as none instead of naming an object of the next.
namespace Detail {
// process-wide: see above
std::vector<ObjectSlot>& g_objectSlots = *new std::vector<ObjectSlot>(1);  // slot 0 is the none handle
}  // namespace Detail

namespace {
std::vector<std::uint32_t>& FreeSlots() {
    // process-wide: the handle table's free list
    static auto& freeSlots = *new std::vector<std::uint32_t>();  // never destroyed, like the slots
    return freeSlots;
}
std::uint64_t g_nextInstanceId = 1;  // process-wide: ids are unique for the process
}  // namespace

Object::Object() : m_instanceId(g_nextInstanceId++) {
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        m_slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        m_slot = static_cast<std::uint32_t>(Detail::g_objectSlots.size());
        Detail::g_objectSlots.push_back({});
    }
    Detail::g_objectSlots[m_slot].object = this;
}

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
    if (m_slotReleased) return;
    m_slotReleased = true;
    auto& slot = Detail::g_objectSlots[m_slot];
    slot.object = nullptr;
    ++slot.generation;
    FreeSlots().push_back(m_slot);
}

}  // namespace Engine
