/*
 * Builds a Detour mesh from one block of tile data together with a query object over it, and frees
 * both in the destructor. Create returns an object only when each step succeeded; otherwise it
 * fills error and returns null.
 */
#include "engine/Navigation/DetourMesh.h"

#include <DetourAlloc.h>

namespace Engine {

namespace {
// queryPolygons needs no search nodes; the pool only has to exist.
constexpr int kQueryNodes = 16;
}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::Create(unsigned char* tileData, int tileSize, std::string& error) {
    std::unique_ptr<DetourMesh> mesh(new DetourMesh());
    mesh->m_mesh = dtAllocNavMesh();
    if (mesh->m_mesh == nullptr) {
        dtFree(tileData);
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    // With DT_TILE_FREE_DATA the mesh frees the data itself once init succeeds, so only a failed
    // init frees it here.
    if (dtStatusFailed(mesh->m_mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        error = "Detour rejected the navigation mesh data";
        return nullptr;
    }
    mesh->m_query = dtAllocNavMeshQuery();
    if (mesh->m_query == nullptr || dtStatusFailed(mesh->m_query->init(mesh->m_mesh, kQueryNodes))) {
        // The tile data belongs to the mesh by now, so the destructor releases it.
        error = "could not create a navigation mesh query";
        return nullptr;
    }
    return mesh;
}

DetourMesh::~DetourMesh() {
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
}

const dtMeshTile& DetourMesh::Tile() const {
    const dtNavMesh& mesh = *m_mesh;
    return *mesh.getTile(0);
}

}  // namespace Engine
