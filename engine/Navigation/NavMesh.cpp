/*
 * Keeps the current runtime's navigation meshes in one list and answers nearest-point queries
 * across them. Adding data yields a fresh handle that later removes exactly that entry, and
 * sampling walks the list in the order of adding. The list and the id counter live together in a
 * service that each operation fetches from the runtime.
 */
#include "engine/Navigation/NavMesh.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Core/Runtime.h"

namespace Engine {

namespace {

struct Entry {
    NavMeshDataHandle handle;
    std::shared_ptr<NavMeshData> data;
};

struct Registry final : RuntimeService {
    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
};

Registry& TheRegistry() { return Runtime::Current().Service<Registry>(); }

}  // namespace

NavMeshDataHandle NavMesh::AddData(std::shared_ptr<NavMeshData> data) {
    if (!data) return {};
    Registry& registry = TheRegistry();
    // Incremented before use, so the first id is 1 and 0 stays invalid. Removal leaves lastId
    // alone, so a stale handle does not match a later entry.
    const NavMeshDataHandle handle{++registry.lastId};
    registry.entries.push_back({handle, std::move(data)});
    return handle;
}

bool NavMesh::RemoveData(NavMeshDataHandle handle) {
    if (!handle.IsValid()) return false;
    auto& entries = TheRegistry().entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.handle == handle; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

void NavMesh::RemoveAllData() { TheRegistry().entries.clear(); }

std::size_t NavMesh::DataCount() { return TheRegistry().entries.size(); }

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& point, float maxDistance) {
    std::optional<NavMeshHit> best;
    for (const Entry& entry : TheRegistry().entries) {
        // Each later mesh only has to beat the best so far.
        const float reach = best ? best->distance : maxDistance;
        // The strict comparison lets the mesh added first win a tie.
        if (auto hit = entry.data->SamplePosition(point, reach); hit && (!best || hit->distance < best->distance)) {
            best = hit;
        }
    }
    return best;
}

}  // namespace Engine
