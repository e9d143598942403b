#include "engine/Navigation/NavMeshData.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "engine/Navigation/DetourMesh.h"

namespace Engine {

namespace {

// Visits the polygons Detour finds in the search box and keeps the closest point over all of them,
// measured after the height has been put back on the source geometry.
class NearestPoint final : public dtPolyQuery {
public:
    NearestPoint(const WalkableSurface& surface, float heightWindow, const Vector3& point, float maxDistance)
        : m_surface(surface), m_heightWindow(heightWindow), m_point(point), m_bestDistance(maxDistance) {}

    void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* /*refs*/, int count) override {
        for (int i = 0; i < count; ++i) Visit(*tile, *polys[i]);
    }

    std::optional<NavMeshHit> Result() const {
        if (!m_found) return std::nullopt;
        return NavMeshHit{m_bestPosition, m_bestDistance};
    }

private:
    void Visit(const dtMeshTile& tile, const dtPoly& poly) {
        if (poly.getType() != DT_POLYTYPE_GROUND) return;
        const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
        const auto corner = [&](unsigned char index) -> const float* {
            if (index < poly.vertCount) return &tile.verts[poly.verts[index] * 3];
            return &tile.detailVerts[(detail.vertBase + index - poly.vertCount) * 3];
        };
        Vector3 closest{0.0f};
        float closestSqr = -1.0f;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* triangle = &tile.detailTris[(detail.triBase + static_cast<unsigned>(t)) * 4];
            Vector3 candidate;
            dtClosestPtPointTriangle(&candidate.x, &m_point.x, corner(triangle[0]), corner(triangle[1]),
                                     corner(triangle[2]));
            const float sqr = SqrMagnitude(candidate - m_point);
            if (closestSqr < 0.0f || sqr < closestSqr) {
                closestSqr = sqr;
                closest = candidate;
            }
        }
        if (closestSqr < 0.0f) return;
        if (const auto height = m_surface.HeightNear(closest.x, closest.z, closest.y, m_heightWindow)) {
            closest.y = *height;
        }
        const float distance = Distance(closest, m_point);
        if (distance <= m_bestDistance) {
            m_bestDistance = distance;
            m_bestPosition = closest;
            m_found = true;
        }
    }

    const WalkableSurface& m_surface;
    float m_heightWindow;
    Vector3 m_point;
    float m_bestDistance;
    Vector3 m_bestPosition{0.0f};
    bool m_found = false;
};

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavMeshData::NavMeshData(std::unique_ptr<DetourMesh> mesh, WalkableSurface surface, float heightWindow)
    : m_mesh(std::move(mesh)), m_surface(std::move(surface)), m_heightWindow(heightWindow) {}

NavMeshData::~NavMeshData() = default;

std::optional<NavMeshHit> NavMeshData::SamplePosition(const Vector3& point, float maxDistance) const {
    if (!IsFinite(point) || !(maxDistance >= 0.0f)) return std::nullopt;
    // Detour cannot take an unbounded box; nothing lies farther than the far corner of the bounds.
    const Vector3 lo = BoundsMin();
    const Vector3 hi = BoundsMax();
    const Vector3 outside = glm::max(glm::max(lo - point, point - hi), Vector3{0.0f});
    const float reach = std::min(maxDistance, Magnitude(outside) + Distance(lo, hi) + 1.0f);
    // The voxel mesh may sit off the geometry's height by up to the window, so look that much farther
    // up and down; the distances themselves are measured on the corrected points.
    const float halfExtents[3] = {reach, reach + m_heightWindow, reach};
    NearestPoint query(m_surface, m_heightWindow, point, maxDistance);
    m_mesh->Query().queryPolygons(&point.x, halfExtents, &m_mesh->Filter(), &query);
    return query.Result();
}

int NavMeshData::PolygonCount() const { return m_mesh->Tile().header->polyCount; }

Vector3 NavMeshData::BoundsMin() const {
    const float* b = m_mesh->Tile().header->bmin;
    return {b[0], b[1], b[2]};
}

Vector3 NavMeshData::BoundsMax() const {
    const float* b = m_mesh->Tile().header->bmax;
    return {b[0], b[1], b[2]};
}

}  // namespace Engine
