#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Navigation/NavMeshBuildSettings.h"
#include "engine/Navigation/NavMeshData.h"
#include "engine/Navigation/NavMeshSource.h"

namespace Engine {

struct NavMeshBuildResult {
    std::shared_ptr<NavMeshData> data;  // null when the build failed
    std::string error;                  // why it failed

    explicit operator bool() const { return data != nullptr; }
};

// Voxelises the sources and builds one navigation mesh over all of them (a single tile: meant for an area of
// a few thousand cells a side, built once, when the scene that holds it starts).
class NavMeshBuilder {
public:
    // Fails, with a reason, on bad settings or sources, when there is nothing to build from, or when nothing
    // walkable is left for the agent.
    static NavMeshBuildResult Build(const std::vector<NavMeshSource>& sources, const NavMeshBuildSettings& settings);
};

}  // namespace Engine
