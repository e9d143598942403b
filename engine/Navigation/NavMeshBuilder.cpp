/*
 * Turns source geometry into a navigation mesh with Recast and Detour, or into an error text.
 * Triangles are gathered, marked by slope and rasterised into a voxel heightfield, which is
 * compacted, eroded by the agent radius, split into regions, traced into polygons with height
 * detail and packed into one Detour tile. Each stage reads what earlier ones produced, so their
 * order matters, and the first failure ends the build. The gathered geometry is used again at the
 * end, because the result also carries the walkable source triangles.
 */
#include "engine/Navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/Math/Mathf.h"
#include "engine/Navigation/DetourMesh.h"

namespace Engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;  // Detour's default filter sees no polygon without a flag
// 16,777,216 cells, for example a grid of 4096 x 4096.
constexpr long long kMaxCells = 1 << 24;
constexpr int kMaxGridSide = 65000;     // the polygon mesh keeps cell coordinates in 16 bits
constexpr int kMaxHeightCells = 8000;   // and a span's height in 13
constexpr float kCellRounding = 1e-3f;  // so that 0.4 / 0.1 is 4 cells, not 3
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kContourMaxErrorCells = 1.3f;
constexpr float kDetailSampleCells = 6.0f;
// How far (in cells) the mesh's outline may overhang the geometry: a partly covered cell, plus what
// simplifying the outline may add.
constexpr float kOutlineReachCells = 2.5f;

// Keeps the last error Recast reports, to pass on.
class BuildContext final : public rcContext {
public:
    // Logging must be on, or Recast would not call doLog and LastError would stay empty.
    BuildContext() : rcContext(true) { enableTimer(false); }
    const std::string& LastError() const { return m_lastError; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // The text is copied by its length; a negative length becomes an empty string instead of a
        // huge size.
        if (category == RC_LOG_ERROR) m_lastError.assign(message, static_cast<std::size_t>(std::max(length, 0)));
    }

private:
    std::string m_lastError;
};

// One overload for each Recast type, so a single deleter pairs every object with its matching free
// function.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// The settings in voxels.
struct Voxels {
    int walkableHeight;
    int walkableClimb;
    int walkableRadius;
    int minRegion;
};

// The sources as Recast takes them. Axis-aligned boxes are also kept as blocks: filling their columns
// directly is several times faster than rasterising their faces, and most sources are such boxes.
struct Geometry {
    // The triangle range ties a block to its faces in the shared list. Those faces still count for
    // bounds, slope marking and the final surface, but Rasterize skips them.
    struct Block {
        Vector3 min, max;
        int firstTriangle, triangleCount;
    };
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;  // per triangle: RC_WALKABLE_AREA or RC_NULL_AREA
    std::vector<Block> blocks;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

NavMeshBuildResult Failure(std::string error) { return {nullptr, std::move(error)}; }

// Adds Recast's own last error, if it logged one, to the name of the step that failed.
std::string Failed(const BuildContext& context, const char* step) {
    std::string message = std::string("navigation mesh build failed while ") + step;
    if (!context.LastError().empty()) message += ": " + context.LastError();
    return message;
}

const char* const kNothingLeft =
    "nothing walkable is left for the agent (surfaces narrower than twice its radius, lower than its height, "
    "or smaller than the min region area)";

std::optional<std::string> CheckSettings(const NavMeshBuildSettings& s) {
    // Tested before each range check because comparisons with NaN are false, so a NaN would slip
    // past a test such as cellSize <= 0.
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!finite(s.cellSize) || s.cellSize <= 0.0f) return "cell size must be positive";
    if (!finite(s.cellHeight) || s.cellHeight <= 0.0f) return "cell height must be positive";
    if (!finite(s.agentRadius) || s.agentRadius < 0.0f) return "agent radius must not be negative";
    if (!finite(s.agentHeight) || s.agentHeight <= 0.0f) return "agent height must be positive";
    if (!finite(s.maxClimb) || s.maxClimb < 0.0f) return "max climb must not be negative";
    if (!finite(s.maxSlope) || s.maxSlope < 0.0f || s.maxSlope >= 90.0f) return "max slope must be in [0, 90) degrees";
    if (!finite(s.minRegionArea) || s.minRegionArea < 0.0f) return "min region area must not be negative";
    return std::nullopt;
}

Voxels ToVoxels(const NavMeshBuildSettings& s) {
    const float cs = s.cellSize;
    const float ch = s.cellHeight;
    // Height, radius and region area round up while the climb rounds down, which errs on the side
    // of the agent needing more room. The default settings give 20 cells of height, 4 of climb, 3
    // of radius (2.5 rounded up) and a region of 25 cells.
    return {std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch - kCellRounding))),
            static_cast<int>(std::floor(s.maxClimb / ch + kCellRounding)),
            static_cast<int>(std::ceil(s.agentRadius / cs - kCellRounding)),
            static_cast<int>(std::ceil(s.minRegionArea / (cs * cs) - kCellRounding))};
}

std::optional<std::string> Gather(const std::vector<NavMeshSource>& sources, Geometry& geometry) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // The arrays are shared by all sources, so the count before appending marks where this
        // source's triangles begin.
        const int first = geometry.TriangleCount();
        std::string error;
        if (!sources[i].AppendTriangles(geometry.vertices, geometry.triangles, error)) {
            return "source " + std::to_string(i) + ": " + error;
        }
        if (const auto bounds = sources[i].AxisAlignedBounds()) {
            geometry.blocks.push_back({bounds->first, bounds->second, first, geometry.TriangleCount() - first});
        }
    }
    return std::nullopt;
}

// Solid from the bottom of the block to its top in every cell its footprint overlaps, rounded as the
// rasteriser rounds a face, so blocks and faces of the same height meet level.
bool FillBlock(rcContext& context, rcHeightfield& field, const Geometry::Block& block, unsigned char area,
               int mergeThreshold) {
    const float ics = 1.0f / field.cs;
    const float ich = 1.0f / field.ch;
    // The small bias absorbs float error at a cell border: a minimum that computes as 2.9999 cells
    // still starts in cell 3.
    const auto firstCell = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) * ics + kCellRounding)), 0, count - 1);
    };
    // Ceil minus one leaves out a cell the box merely touches: a maximum at 3.0 cells ends in cell
    // 2, one at 3.5 in cell 3.
    const auto lastCell = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::ceil((v - origin) * ics - kCellRounding)) - 1, 0, count - 1);
    };
    const int x0 = firstCell(block.min.x, field.bmin[0], field.width);
    // A footprint of no width on a cell border would end one cell before it starts (first 3, last
    // 2); this keeps one cell.
    const int x1 = std::max(x0, lastCell(block.max.x, field.bmin[0], field.width));
    const int z0 = firstCell(block.min.z, field.bmin[2], field.height);
    const int z1 = std::max(z0, lastCell(block.max.z, field.bmin[2], field.height));
    const float span = field.bmax[1] - field.bmin[1];
    const float bottom = std::clamp(block.min.y - field.bmin[1], 0.0f, span) * ich;
    const float top = std::clamp(block.max.y - field.bmin[1], 0.0f, span) * ich;
    const int smin = std::clamp(static_cast<int>(std::floor(bottom)), 0, RC_SPAN_MAX_HEIGHT);
    // The top always lands above the surface: 4.3 cells rounds up to 5, and exactly 4.0 also
    // becomes 5 through floor plus one. The lower limit smin + 1 keeps a flat block one cell
    // thick; Build's height limit keeps smin + 1 within the span range.
    const int smax = std::clamp(std::max(static_cast<int>(std::ceil(top)), static_cast<int>(std::floor(top)) + 1),
                                smin + 1, RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            if (!rcAddSpan(&context, field, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                           area, mergeThreshold)) {
                return false;
            }
        }
    }
    return true;
}

// Fills the blocks first, then sends the triangles that belong to no block to Recast in one call.
// Both use the same merge threshold, so overlapping spans combine by the same rule.
bool Rasterize(BuildContext& context, const Geometry& geometry, int mergeThreshold, rcHeightfield& field) {
    std::vector<char> inBlock(geometry.areas.size(), 0);
    for (const Geometry::Block& block : geometry.blocks) {
        const auto first = geometry.areas.begin() + block.firstTriangle;
        // A span carries one area, which describes its top, so a block is walkable as soon as any
        // of its faces passed the slope test; its upright sides do not count against it.
        const bool walkable = std::any_of(first, first + block.triangleCount, [](unsigned char a) { return a != 0; });
        if (!FillBlock(context, field, block, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, mergeThreshold)) return false;
        std::fill_n(inBlock.begin() + block.firstTriangle, block.triangleCount, 1);
    }
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    for (std::size_t t = 0; t < geometry.areas.size(); ++t) {
        if (inBlock[t]) continue;
        // Only the index list is thinned out. The indices still refer to the full vertex array,
        // which is passed on unchanged.
        triangles.insert(triangles.end(), geometry.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3),
                         geometry.triangles.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
        areas.push_back(geometry.areas[t]);
    }
    // When every source was a block there is nothing left to rasterise, which counts as success.
    return areas.empty() ||
           rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.VertexCount(), triangles.data(),
                                areas.data(), static_cast<int>(areas.size()), field, mergeThreshold);
}

// Collects the walkable triangles as three consecutive corners each, taken from the source
// vertices and not from the voxels, so they keep the exact heights.
WalkableSurface MakeSurface(const Geometry& geometry, float reach) {
    std::vector<Vector3> corners;
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        if (geometry.areas[static_cast<std::size_t>(t)] == RC_NULL_AREA) continue;
        for (int k = 0; k < 3; ++k) {
            const int index = geometry.triangles[static_cast<std::size_t>(t * 3 + k)];
            const float* v = &geometry.vertices[static_cast<std::size_t>(index) * 3];
            corners.emplace_back(v[0], v[1], v[2]);
        }
    }
    return WalkableSurface(corners, reach);
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const std::vector<NavMeshSource>& sources,
                                         const NavMeshBuildSettings& settings) {
    // Must come first: ToVoxels divides by the cell sizes and converts the results to int, which
    // needs positive, finite values.
    if (auto problem = CheckSettings(settings)) return Failure(*problem);
    if (sources.empty()) return Failure("nothing to build from: no sources");
    Geometry geometry;
    if (auto problem = Gather(sources, geometry)) return Failure(*problem);
    if (geometry.TriangleCount() == 0) return Failure("nothing to build from: the sources hold no triangles");

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    const Voxels voxels = ToVoxels(settings);
    BuildContext context;
    // rcMarkWalkableTriangles writes only the triangles that pass the slope test, so the rest must
    // start out as RC_NULL_AREA.
    geometry.areas.assign(static_cast<std::size_t>(geometry.TriangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, settings.maxSlope, geometry.vertices.data(), geometry.VertexCount(),
                            geometry.triangles.data(), geometry.TriangleCount(), geometry.areas.data());
    const auto walkable = [](unsigned char area) { return area != RC_NULL_AREA; };
    if (std::none_of(geometry.areas.begin(), geometry.areas.end(), walkable)) {
        return Failure("nothing walkable: no face of the sources looks up within the max slope");
    }

    float bmin[3];
    float bmax[3];
    rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), bmin, bmax);
    // Whole cells that cover the geometry, the last one not cut short.
    const int width = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / cs - kCellRounding)));
    const int depth = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / cs - kCellRounding)));
    // Stretches the bounds to the whole grid: an extent of 1.1 at cell size 0.2 takes 6 cells and
    // becomes 1.2.
    bmax[0] = bmin[0] + static_cast<float>(width) * cs;
    bmax[2] = bmin[2] + static_cast<float>(depth) * cs;
    // The product is widened first because two sides at the limit give 4,225,000,000 cells, more
    // than an int holds.
    if (width > kMaxGridSide || depth > kMaxGridSide || static_cast<long long>(width) * depth > kMaxCells) {
        return Failure("the sources cover too large an area for the cell size (" + std::to_string(width) + " x " +
                       std::to_string(depth) + " cells)");
    }
    // Leaves room for the agent above the highest point: with 0.1 cells and an agent 20 cells
    // tall, sources may be 798 units high.
    if ((bmax[1] - bmin[1]) / ch + static_cast<float>(voxels.walkableHeight) > static_cast<float>(kMaxHeightCells)) {
        return Failure("the sources are too tall for the cell height");
    }

    RecastPtr<rcHeightfield> field(rcAllocHeightfield());
    if (!field || !rcCreateHeightfield(&context, *field, width, depth, bmin, bmax, cs, ch)) {
        return Failure(Failed(context, "creating the heightfield"));
    }
    // The climb doubles as the merge threshold: when overlapping spans have tops no further apart
    // than that, the merged span stays walkable if either was.
    if (!Rasterize(context, geometry, voxels.walkableClimb, *field)) {
        return Failure(Failed(context, "rasterising the sources"));
    }
    // No ledge filter: erosion by the radius already keeps agents off drop-offs, and with radius 0 the
    // edge cells must stay, or no agent could reach the edge of a top.
    rcFilterLowHangingWalkableObstacles(&context, voxels.walkableClimb, *field);
    // Runs after the low-obstacle filter, which may turn spans walkable again; here those without
    // enough headroom are taken out.
    rcFilterWalkableLowHeightSpans(&context, voxels.walkableHeight, *field);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, voxels.walkableHeight, voxels.walkableClimb, *field, *compact)) {
        return Failure(Failed(context, "compacting the heightfield"));
    }
    // The compact field now holds what the later stages read, so the voxel spans can be freed
    // early.
    field.reset();
    if (voxels.walkableRadius > 0 && !rcErodeWalkableArea(&context, voxels.walkableRadius, *compact)) {
        return Failure(Failed(context, "eroding by the agent radius"));
    }
    // Monotone partitioning: a fraction of the cost of watershed regions, and its long thin polygons do
    // not matter to nearest-point queries.
    if (!rcBuildRegionsMonotone(&context, *compact, 0, voxels.minRegion, kMergeRegionCells)) {
        return Failure(Failed(context, "partitioning the walkable area"));
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, kContourMaxErrorCells, 0, *contours)) {
        return Failure(Failed(context, "tracing outlines"));
    }
    // Erosion and the region limit can remove everything without any call failing, so an empty
    // result gets its own message.
    if (contours->nconts == 0) return Failure(kNothingLeft);
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons)) {
        return Failure(Failed(context, "building polygons"));
    }
    if (polygons->npolys == 0) return Failure(kNothingLeft);
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Heights are sampled every 6 cells, 1.2 units at the default cell size, with an allowed error
    // of one cell height.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, kDetailSampleCells * cs, ch, *detail)) {
        return Failure(Failed(context, "building the height detail"));
    }
    // The height detail was the last stage to read the compact field.
    compact.reset();
    std::fill_n(polygons->flags, polygons->npolys, kWalkableFlag);

    // Polygon corners sit on the tops of their cells, (0, 1] cell above the geometry, and the detail
    // vertices a cell higher still; lower both so that the mesh straddles the geometry within half a cell.
    const float lowering = 0.5f * ch;
    // Takes off the extra cell plus the shared half cell, 0.15 in all at cell height 0.1. Vertices
    // are x, y, z triples, so the offset of 1 picks the height.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= ch + lowering;

    // The parameters only point into polygons and detail, so both must stay alive until
    // dtCreateNavMeshData has copied them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyFlags = polygons->flags;
    params.polyAreas = polygons->areas;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's measures in world units, so the settings go in directly and not
    // their voxel counts.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    // Polygon corners are stored as whole cells counted from bmin, so shifting the bounds lowers
    // them all by half a cell, which the integers could not express.
    params.bmin[1] -= lowering;
    params.bmax[1] -= lowering;
    params.cs = cs;
    params.ch = ch;
    // Lets queries descend a tree of boxes instead of testing each polygon in the tile.
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
        return Failure("the navigation mesh is too large for one tile (" + std::to_string(polygons->nverts) +
                       " vertices)");
    }
    std::string error;
    // Ownership of tileData passes to Create even when it fails, so there is nothing to free here.
    auto mesh = DetourMesh::Create(tileData, tileSize, error);
    if (!mesh) return Failure(error);

    // The voxel mesh strays from the geometry's height by rounding to cells, and on slopes by the rise
    // over the cells its corners and outline were taken from.
    const float rise = std::tan(std::min(settings.maxSlope, 80.0f) * Mathf::Deg2Rad);
    // The defaults give 0.2 + 0.6 * 1 = 0.8. A 60 degree slope would give about 1.24 and is held
    // to half the agent's height, 1.0. For a very low agent that cap does not fall under two
    // cells, the rounding error to expect even on flat ground.
    const float heightWindow = std::min(2.0f * ch + 3.0f * cs * rise, std::max(0.5f * settings.agentHeight, 2.0f * ch));
    return {
        std::make_shared<NavMeshData>(std::move(mesh), MakeSurface(geometry, kOutlineReachCells * cs), heightWindow),
        {}};
}

}  // namespace Engine
