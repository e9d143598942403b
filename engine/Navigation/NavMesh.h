#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Math/Vector.h"
#include "engine/Navigation/NavMeshData.h"

namespace Engine {

// Names one NavMeshData added to the navigation system; 0 is no data.
struct NavMeshDataHandle {
    std::uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const NavMeshDataHandle&) const = default;
};

// The current runtime's navigation system: the meshes the surfaces have built, sampled together. Main
// thread only.
class NavMesh {
public:
    // An invalid handle for null data. Adding the same data twice makes two entries.
    static NavMeshDataHandle AddData(std::shared_ptr<NavMeshData> data);
    // False if the handle names nothing (never added, or removed already).
    static bool RemoveData(NavMeshDataHandle handle);
    static void RemoveAllData();
    static std::size_t DataCount();

    // The nearest point over all added meshes within maxDistance (straight-line), if any.
    static std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance);
};

}  // namespace Engine
