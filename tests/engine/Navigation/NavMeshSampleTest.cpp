#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math/Mathf.h"
#include "engine/Math/Quaternion.h"
#include "tests/engine/Navigation/CourseSources.h"

using namespace Engine;
using Testing::BuildOrNull;
using Testing::CourseSources;
using Testing::WithRadius;

namespace {

constexpr float kExact = 1e-3f;  // what float rounding leaves of a height or a grid-aligned edge

void ExpectHit(const std::optional<NavMeshHit>& hit, const Vector3& expected, float tolerance, const Vector3& from) {
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->position.x, expected.x, tolerance);
    EXPECT_NEAR(hit->position.y, expected.y, tolerance);
    EXPECT_NEAR(hit->position.z, expected.z, tolerance);
    EXPECT_NEAR(hit->distance, Distance(hit->position, from), 1e-4f);
}

// The game's course: 30 boxes, x 0..300, z -5..5, tops at y = 0.
class CourseSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_edgeToEdge = BuildOrNull(CourseSources(30), WithRadius(0.0f));
        s_eroded = BuildOrNull(CourseSources(30), WithRadius(0.5f));
    }
    static void TearDownTestSuite() {
        s_edgeToEdge.reset();
        s_eroded.reset();
    }
    static inline std::shared_ptr<NavMeshData> s_edgeToEdge;
    static inline std::shared_ptr<NavMeshData> s_eroded;
};

struct SampleCase {
    const char* what;
    Vector3 point;
    float maxDistance;
    std::optional<Vector3> expected;
};

TEST_F(CourseSampleTest, SnapsToTheNearestPointOfTheTopWithinTheDistance) {
    ASSERT_TRUE(s_edgeToEdge);
    const float infinity = std::numeric_limits<float>::infinity();
    const SampleCase cases[] = {
        {"on the top", {50.0f, 0.0f, 1.0f}, 0.3f, Vector3{50.0f, 0.0f, 1.0f}},
        {"exactly on it, distance 0", {120.0f, 0.0f, -2.0f}, 0.0f, Vector3{120.0f, 0.0f, -2.0f}},
        {"just above", {75.3f, 0.2f, -3.0f}, 0.3f, Vector3{75.3f, 0.0f, -3.0f}},
        {"inside the box, below the top", {200.0f, -0.25f, 0.0f}, 0.3f, Vector3{200.0f, 0.0f, 0.0f}},
        {"above, beyond the small radius", {50.0f, 1.0f, 0.0f}, 0.3f, std::nullopt},
        {"above, within the large radius", {50.0f, 1.0f, 0.0f}, 4.0f, Vector3{50.0f, 0.0f, 0.0f}},
        {"near the side edge", {10.0f, 0.0f, 4.9f}, 0.3f, Vector3{10.0f, 0.0f, 4.9f}},
        {"near the other side edge", {10.0f, 0.0f, -4.9f}, 0.3f, Vector3{10.0f, 0.0f, -4.9f}},
        {"beside, within the small radius", {50.0f, 0.0f, 5.2f}, 0.3f, Vector3{50.0f, 0.0f, 5.0f}},
        {"beside, beyond the small radius", {50.0f, 0.0f, 5.5f}, 0.3f, std::nullopt},
        {"beside, within the large radius", {50.0f, 0.0f, 8.0f}, 4.0f, Vector3{50.0f, 0.0f, 5.0f}},
        {"beside, beyond the large radius", {50.0f, 0.0f, 9.5f}, 4.0f, std::nullopt},
        {"before the start", {-0.2f, 0.0f, 0.0f}, 0.3f, Vector3{0.0f, 0.0f, 0.0f}},
        {"past the end", {303.0f, 0.0f, 0.0f}, 4.0f, Vector3{300.0f, 0.0f, 0.0f}},
        // Within 0.3 on each axis, as a search box would see it, but 0.354 away.
        {"diagonally off the edge", {150.0f, 0.25f, 5.25f}, 0.3f, std::nullopt},
        {"diagonally off the edge, large radius", {150.0f, 0.25f, 5.25f}, 4.0f, Vector3{150.0f, 0.0f, 5.0f}},
        {"far away, unbounded", {150.0f, 100.0f, 0.0f}, infinity, Vector3{150.0f, 0.0f, 0.0f}},
        {"negative distance", {50.0f, 0.0f, 0.0f}, -1.0f, std::nullopt},
        {"no distance", {50.0f, 0.0f, 0.0f}, std::nanf(""), std::nullopt},
        {"no point", {std::nanf(""), 0.0f, 0.0f}, 4.0f, std::nullopt},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = s_edgeToEdge->SamplePosition(c.point, c.maxDistance);
        if (c.expected) {
            ExpectHit(hit, *c.expected, kExact, c.point);
        } else {
            EXPECT_FALSE(hit.has_value()) << "hit at distance " << hit->distance;
        }
    }
}

TEST_F(CourseSampleTest, TheAgentRadiusPullsTheEdgesInByWholeCells) {
    ASSERT_TRUE(s_eroded);
    const float edge = 5.0f - 3 * 0.2f;  // 0.5 rounded up to cells of 0.2
    const auto sample = [](const Vector3& p) { return s_eroded->SamplePosition(p, 4.0f); };
    ExpectHit(sample({50.0f, 0.0f, 4.9f}), {50.0f, 0.0f, edge}, kExact, {50.0f, 0.0f, 4.9f});
    ExpectHit(sample({50.0f, 0.0f, -4.9f}), {50.0f, 0.0f, -edge}, kExact, {50.0f, 0.0f, -4.9f});
    ExpectHit(sample({0.1f, 0.0f, 0.0f}), {5.0f - edge, 0.0f, 0.0f}, kExact, {0.1f, 0.0f, 0.0f});
    EXPECT_FALSE(s_eroded->SamplePosition({50.0f, 0.0f, 4.9f}, 0.3f).has_value());
    // The joins between boxes are not edges.
    ExpectHit(s_eroded->SamplePosition({100.0f, 0.1f, 0.0f}, 0.3f), {100.0f, 0.0f, 0.0f}, kExact, {100.0f, 0.1f, 0.0f});
}

TEST(NavMeshSampleTest, AGapBetweenBoxesStaysOpen) {
    const auto data = BuildOrNull(CourseSources(2, 2.0f), WithRadius(0.0f));  // x 0..10 and 12..22
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->SamplePosition({11.0f, 0.0f, 0.0f}, 0.3f).has_value());
    ExpectHit(data->SamplePosition({10.8f, 0.0f, 1.0f}, 4.0f), {10.0f, 0.0f, 1.0f}, kExact, {10.8f, 0.0f, 1.0f});
    ExpectHit(data->SamplePosition({11.3f, 0.0f, 1.0f}, 4.0f), {12.0f, 0.0f, 1.0f}, kExact, {11.3f, 0.0f, 1.0f});
    ExpectHit(data->SamplePosition({12.1f, 0.0f, 1.0f}, 0.3f), {12.1f, 0.0f, 1.0f}, kExact, {12.1f, 0.0f, 1.0f});
}

TEST(NavMeshSampleTest, TheNearestOfTwoPlatformsWins) {
    // x 0..10 at y 0, and x 14..24 at y 1.
    const std::vector<NavMeshSource> sources = {NavMeshSource::Box({5.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}),
                                                NavMeshSource::Box({19.0f, 0.5f, 0.0f}, {5.0f, 0.5f, 5.0f})};
    const auto data = BuildOrNull(sources, WithRadius(0.0f));
    ASSERT_TRUE(data);
    ExpectHit(data->SamplePosition({11.5f, 0.5f, 0.0f}, 4.0f), {10.0f, 0.0f, 0.0f}, kExact, {11.5f, 0.5f, 0.0f});
    ExpectHit(data->SamplePosition({12.5f, 0.5f, 0.0f}, 4.0f), {14.0f, 1.0f, 0.0f}, kExact, {12.5f, 0.5f, 0.0f});
    ExpectHit(data->SamplePosition({20.0f, 1.1f, 2.0f}, 0.3f), {20.0f, 1.0f, 2.0f}, kExact, {20.0f, 1.1f, 2.0f});
}

TEST(NavMeshSampleTest, APlatformOverTheCourseKeepsBothLevels) {
    // A bridge 3 above the course, high enough to walk under.
    std::vector<NavMeshSource> sources = CourseSources(3);
    sources.push_back(NavMeshSource::Box({15.0f, 3.25f, 0.0f}, {2.0f, 0.25f, 5.0f}));
    const auto data = BuildOrNull(sources, WithRadius(0.0f));
    ASSERT_TRUE(data);
    ExpectHit(data->SamplePosition({15.0f, 3.6f, 0.0f}, 0.3f), {15.0f, 3.5f, 0.0f}, kExact, {15.0f, 3.6f, 0.0f});
    ExpectHit(data->SamplePosition({15.0f, 0.2f, 0.0f}, 0.3f), {15.0f, 0.0f, 0.0f}, kExact, {15.0f, 0.2f, 0.0f});
    // Just under the bridge, its top is nearer than the course.
    ExpectHit(data->SamplePosition({15.0f, 2.9f, 0.0f}, 4.0f), {15.0f, 3.5f, 0.0f}, kExact, {15.0f, 2.9f, 0.0f});
    ExpectHit(data->SamplePosition({15.0f, 1.5f, 0.0f}, 4.0f), {15.0f, 0.0f, 0.0f}, kExact, {15.0f, 1.5f, 0.0f});
}

TEST(NavMeshSampleTest, ARotatedBoxIsWalkableOverItsOwnFootprint) {
    // 10 x 2 turned 30 degrees about y: its long axis runs along (cos 30, 0, -sin 30).
    const Quaternion turn = Quaternions::Euler(0.0f, 30.0f, 0.0f);
    const auto data = BuildOrNull({NavMeshSource::Box({0.0f, 0.0f, 0.0f}, {5.0f, 0.5f, 1.0f}, turn)}, WithRadius(0.0f));
    ASSERT_TRUE(data);
    const Vector3 along = turn * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 across = turn * Vector3{0.0f, 0.0f, 1.0f};
    // On the turned top, where the unturned box would not be.
    const Vector3 onTop = along * 4.0f + Vector3{0.0f, 0.6f, 0.0f};
    ExpectHit(data->SamplePosition(onTop, 0.3f), {onTop.x, 0.5f, onTop.z}, kExact, onTop);
    // Beside it, where the unturned box would be: back onto the long edge, to within a cell.
    const Vector3 beside = along * 3.0f + across * 1.5f + Vector3{0.0f, 0.5f, 0.0f};
    const Vector3 edge = along * 3.0f + across * 1.0f + Vector3{0.0f, 0.5f, 0.0f};
    const auto hit = data->SamplePosition(beside, 4.0f);
    ExpectHit(hit, edge, 0.2f, beside);
    EXPECT_NEAR(hit->position.y, 0.5f, kExact);
}

TEST(NavMeshSampleTest, HeightsOnASlopeComeFromTheGeometry) {
    // A box tilted 20 degrees about z: a ramp rising along +x.
    const float tilt = 20.0f;
    const auto data =
        BuildOrNull({NavMeshSource::Box({0.0f, 0.0f, 0.0f}, {5.0f, 0.5f, 3.0f}, Quaternions::Euler(0.0f, 0.0f, tilt))},
                    WithRadius(0.0f));
    ASSERT_TRUE(data);
    const float centreHeight = 0.5f / std::cos(tilt * Mathf::Deg2Rad);
    for (float x : {-3.0f, -1.0f, 0.0f, 2.5f, 4.0f}) {
        SCOPED_TRACE(x);
        const float surface = centreHeight + std::tan(tilt * Mathf::Deg2Rad) * x;
        // Straight above by 0.1: the nearest point is 0.1 * cos(20) away, across the slope.
        const auto hit = data->SamplePosition({x, surface + 0.1f, 1.0f}, 0.3f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->position.y, centreHeight + std::tan(tilt * Mathf::Deg2Rad) * hit->position.x, kExact);
        EXPECT_NEAR(hit->distance, 0.1f * std::cos(tilt * Mathf::Deg2Rad), 0.02f);
    }
}

TEST(NavMeshSampleTest, TriangleMeshesAreWalkableOnTheirFrontFaces) {
    // A 20 x 4 floor at y = 2, wound to face up.
    const std::vector<Vector3> vertices = {{0, 2, -2}, {0, 2, 2}, {20, 2, 2}, {20, 2, -2}};
    const auto data = BuildOrNull({NavMeshSource::Mesh(vertices, {0, 1, 2, 0, 2, 3})}, WithRadius(0.0f));
    ASSERT_TRUE(data);
    ExpectHit(data->SamplePosition({7.3f, 2.2f, 1.9f}, 0.3f), {7.3f, 2.0f, 1.9f}, kExact, {7.3f, 2.2f, 1.9f});
    ExpectHit(data->SamplePosition({7.3f, 2.0f, 2.2f}, 0.3f), {7.3f, 2.0f, 2.0f}, kExact, {7.3f, 2.0f, 2.2f});
}

// Steps up to the max climb (0.4) join the tops on either side; higher ones are edges, eroded by the radius.
// Boxes are filled column by column and meshes rasterised face by face: both, and a mix of them, must
// give the same mesh.
enum class StepSources { Boxes, Meshes, Mixed };

class StepTest : public ::testing::TestWithParam<StepSources> {
protected:
    static NavMeshSource AsMesh(const NavMeshSource& box) {
        std::vector<float> xyz;
        std::vector<int> indices;
        std::string error;
        box.AppendTriangles(xyz, indices, error);
        std::vector<Vector3> vertices;
        for (std::size_t i = 0; i < xyz.size(); i += 3) vertices.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
        return NavMeshSource::Mesh(vertices, indices);
    }

    static std::vector<NavMeshSource> Steps(StepSources kind) {
        // Tops at 0, 0.3 and 0.9 over x 0..10, 10..20, 20..30.
        std::vector<NavMeshSource> sources = {NavMeshSource::Box({5.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}),
                                              NavMeshSource::Box({15.0f, -0.2f, 0.0f}, {5.0f, 0.5f, 5.0f}),
                                              NavMeshSource::Box({25.0f, 0.4f, 0.0f}, {5.0f, 0.5f, 5.0f})};
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (kind == StepSources::Meshes || (kind == StepSources::Mixed && i == 1)) sources[i] = AsMesh(sources[i]);
        }
        return sources;
    }
};

TEST_P(StepTest, LowStepsJoinAndHighStepsAreEdges) {
    const auto data = BuildOrNull(Steps(GetParam()), WithRadius(0.5f));
    ASSERT_TRUE(data);
    // Over a joined step the mesh ramps from one top to the other, so the nearest point moves a little;
    // an edge there would have put it 0.5 away.
    const float overTheJoin = 0.05f;
    ExpectHit(data->SamplePosition({9.9f, 0.0f, 0.0f}, 0.3f), {9.9f, 0.0f, 0.0f}, overTheJoin, {9.9f, 0.0f, 0.0f});
    ExpectHit(data->SamplePosition({10.1f, 0.3f, 0.0f}, 0.3f), {10.1f, 0.3f, 0.0f}, overTheJoin, {10.1f, 0.3f, 0.0f});
    ExpectHit(data->SamplePosition({19.9f, 0.3f, 0.0f}, 4.0f), {19.4f, 0.3f, 0.0f}, kExact, {19.9f, 0.3f, 0.0f});
    ExpectHit(data->SamplePosition({20.1f, 0.9f, 0.0f}, 4.0f), {20.6f, 0.9f, 0.0f}, kExact, {20.1f, 0.9f, 0.0f});
}

std::string StepSourcesName(const ::testing::TestParamInfo<StepSources>& info) {
    switch (info.param) {
        case StepSources::Boxes: return "Boxes";
        case StepSources::Meshes: return "Meshes";
        case StepSources::Mixed: return "Mixed";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Sources, StepTest,
                         ::testing::Values(StepSources::Boxes, StepSources::Meshes, StepSources::Mixed),
                         StepSourcesName);

}  // namespace
