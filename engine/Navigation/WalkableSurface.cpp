/*
 * Answers what height the source geometry has near a given x and z. The constructor keeps the
 * triangles that look up, stores each as a 2D outline plus a height plane, and sorts their indices
 * into a uniform grid. HeightNear then reads a single cell and ranks the candidates there. That is
 * enough because each triangle is listed in every cell its bounds touch, and those bounds are
 * already widened by the reach. In the 2D vectors, y holds the world z.
 */
#include "engine/Navigation/WalkableSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr long long kMaxCells = 1 << 20;

float Cross(const Vector2& u, const Vector2& v) { return u.x * v.y - u.y * v.x; }

float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float lengthSqr = glm::dot(ab, ab);
    // A segment of zero length is treated as the point a, which avoids dividing by zero.
    const float t = lengthSqr > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSqr, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

WalkableSurface::WalkableSurface(const std::vector<Vector3>& corners, float reach) : m_reach(reach) {
    Vector2 lo{std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest()};
    // Corners left over after the last full triple are ignored.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[i + 1];
        const Vector3& c = corners[i + 2];
        const Vector3 normal = glm::cross(b - a, c - a);
        // Walkable triangles look up; anything else has no height to give.
        if (!(normal.y > 0.0f)) continue;
        Triangle t;
        t.a = {a.x, a.z};
        t.b = {b.x, b.z};
        t.c = {c.x, c.z};
        t.heightAtA = a.y;
        // Solves the plane equation for y; the test above guarantees a divisor greater than zero.
        // A normal of (-1, 2, 0) gives the slope (0.5, 0), a rise of 0.5 per unit of x.
        t.slope = {-normal.x / normal.y, -normal.z / normal.y};
        t.min = glm::min(glm::min(t.a, t.b), t.c) - Vector2{reach};
        t.max = glm::max(glm::max(t.a, t.b), t.c) + Vector2{reach};
        lo = glm::min(lo, t.min);
        hi = glm::max(hi, t.max);
        m_triangles.push_back(t);
    }
    // The grid arrays stay empty here, so HeightNear has to check for triangles before it indexes
    // them.
    if (m_triangles.empty()) return;

    // About one triangle's footprint per cell, but never a grid so fine that it costs more than the triangles.
    const Vector2 size = glm::max(hi - lo, Vector2{1e-3f});
    // A 100 by 50 area with 200 triangles gives sqrt(25) = 5, so 20 columns by 10 rows. Cells
    // start no smaller than 0.5.
    m_cellSize = std::max(std::sqrt(size.x * size.y / static_cast<float>(m_triangles.size())), 0.5f);
    const auto cells = [&] {
        const auto columns = static_cast<long long>(std::ceil(size.x / m_cellSize));
        return columns * static_cast<long long>(std::ceil(size.y / m_cellSize));
    };
    while (cells() > kMaxCells) {
        m_cellSize *= 2.0f;
    }
    m_origin = lo;
    m_columns = std::max(1, static_cast<int>(std::ceil(size.x / m_cellSize)));
    m_rows = std::max(1, static_cast<int>(std::ceil(size.y / m_cellSize)));

    // The clamp matters at the far edge: with 2 columns of size 5, a bound at offset 10 computes
    // column 2 and is put in column 1.
    const auto cellRange = [this](const Triangle& t) {
        const int x0 = std::clamp(static_cast<int>((t.min.x - m_origin.x) / m_cellSize), 0, m_columns - 1);
        const int x1 = std::clamp(static_cast<int>((t.max.x - m_origin.x) / m_cellSize), 0, m_columns - 1);
        const int z0 = std::clamp(static_cast<int>((t.min.y - m_origin.y) / m_cellSize), 0, m_rows - 1);
        const int z1 = std::clamp(static_cast<int>((t.max.y - m_origin.y) / m_cellSize), 0, m_rows - 1);
        return std::array<int, 4>{x0, x1, z0, z1};
    };
    // Counts are stored one slot late so that the running sum turns them into start offsets.
    // Counts of 2, 0 and 1 are held as 0, 2, 0, 1 and become 0, 2, 2, 3, which leaves the middle
    // cell empty.
    m_cellStart.assign(static_cast<std::size_t>(m_columns) * m_rows + 1, 0);
    for (const Triangle& t : m_triangles) {
        const auto [x0, x1, z0, z1] = cellRange(t);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++m_cellStart[static_cast<std::size_t>(z) * m_columns + x + 1];
    }
    for (std::size_t i = 1; i < m_cellStart.size(); ++i) m_cellStart[i] += m_cellStart[i - 1];
    m_cellTriangles.resize(static_cast<std::size_t>(m_cellStart.back()));
    // A copy of the starts serves as each cell's next free slot, since m_cellStart itself must
    // stay intact for lookups. This pass has to use the same cellRange as the counting pass, or
    // entries would spill into neighbouring cells.
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < m_triangles.size(); ++i) {
        const auto [x0, x1, z0, z1] = cellRange(m_triangles[i]);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                m_cellTriangles[static_cast<std::size_t>(fill[static_cast<std::size_t>(z) * m_columns + x]++)] =
                    static_cast<int>(i);
    }
}

float WalkableSurface::DistanceOutside(const Triangle& t, const Vector2& p) {
    const float d0 = Cross(t.b - t.a, p - t.a);
    const float d1 = Cross(t.c - t.b, p - t.b);
    const float d2 = Cross(t.a - t.c, p - t.c);
    // Accepts either winding, and points on an edge count as inside. For a (0, 0), b (4, 0), c (0,
    // 3) and p (2, -1) the first two products are -4 and 10, so p is outside, at distance 1 from
    // edge ab.
    const bool inside = (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f) || (d0 <= 0.0f && d1 <= 0.0f && d2 <= 0.0f);
    if (inside) return 0.0f;
    return std::min({DistanceToSegment(p, t.a, t.b), DistanceToSegment(p, t.b, t.c), DistanceToSegment(p, t.c, t.a)});
}

std::optional<float> WalkableSurface::HeightNear(float x, float z, float estimate, float window) const {
    if (m_triangles.empty()) return std::nullopt;
    // Clamped: a point off the grid finds its cell's triangles out of reach anyway.
    const float gridX = std::clamp((x - m_origin.x) / m_cellSize, 0.0f, static_cast<float>(m_columns - 1));
    // Clamping happens while the value is still a float, so a far-off coordinate is brought into
    // range before the cast to int.
    const float gridZ = std::clamp((z - m_origin.y) / m_cellSize, 0.0f, static_cast<float>(m_rows - 1));
    const int column = static_cast<int>(gridX);
    const int row = static_cast<int>(gridZ);

    const Vector2 p{x, z};
    const std::size_t cell = static_cast<std::size_t>(row) * m_columns + column;
    // Ranked by height difference plus distance outside: the mesh's own height tells the layers apart, and
    // near an outline the triangle the mesh overhangs beats a lower one the point happens to lie over.
    float bestScore = std::numeric_limits<float>::max();
    std::optional<float> best;
    for (int i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i) {
        const Triangle& t = m_triangles[static_cast<std::size_t>(m_cellTriangles[static_cast<std::size_t>(i)])];
        if (x < t.min.x || x > t.max.x || z < t.min.y || z > t.max.y) continue;
        // The plane is extended past the triangle's edges, so a point slightly outside still gets
        // a height.
        const float height = t.heightAtA + glm::dot(t.slope, p - t.a);
        const float difference = std::abs(height - estimate);
        if (difference > window) continue;
        const float outside = DistanceOutside(t, p);
        if (outside > m_reach) continue;
        // With an estimate of 2.0, a floor at 1.7 right under the point scores 0.3, while a top at
        // 2.0 that lies 0.1 to the side scores 0.1 and wins, given a window and reach that admit
        // both. On a tie the earlier triangle stays.
        if (difference + outside < bestScore) {
            bestScore = difference + outside;
            best = height;
        }
    }
    return best;
}

}  // namespace Engine
