#pragma once
// Internal to the navigation module: this header needs Detour's, which only the module's sources see.
#include <memory>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Engine {

// A single-tile Detour mesh with a query object and filter over it.
class DetourMesh {
public:
    // Takes ownership of tileData (allocated by Detour) whether or not it succeeds.
    static std::unique_ptr<DetourMesh> Create(unsigned char* tileData, int tileSize, std::string& error);

    ~DetourMesh();
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;

    const dtNavMesh& Mesh() const { return *m_mesh; }
    const dtNavMeshQuery& Query() const { return *m_query; }
    const dtQueryFilter& Filter() const { return m_filter; }
    const dtMeshTile& Tile() const;

private:
    DetourMesh() = default;

    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    dtQueryFilter m_filter;
};

}  // namespace Engine
