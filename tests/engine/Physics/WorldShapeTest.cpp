/*
 * Checks the exact geometry that the physics queries rest on: turning a collider into a
 * world-space sphere, capsule or box, testing two shapes for overlap, and casting a sphere or ray
 * against one. Tables with hand-worked numbers pin down the borderline cases on both sides. Random
 * shapes are then checked against SqrDistance, so the overlap and cast results are judged by a
 * separate and simpler measure. Each random test counts its useful trials and demands a minimum.
 */
#include "engine/Physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "support/ExpectNear.h"

namespace Engine {
namespace {

// Takes degrees and an axis of any length but zero, as the axis is normalised.
Quaternion Turn(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

TEST(WorldShapeTest, ColliderScaleAndOffsetFollowTheColliderRules) {
    const Quaternion quarterTurn = Turn(90.0f, Vectors::Up);

    // A box scales per axis (sign dropped); its centre offset is scaled, then rotated.
    const WorldShape box =
        WorldShape::FromCollider(ColliderShape::Box({1, 2, 3}, {1, 0, 0}), {10, 0, 0}, quarterTurn, {2, 1, -3});
    EXPECT_EQ(box.GetKind(), ColliderShape::Kind::Box);
    // Half of each edge times the size of its scale: 1*2/2 = 1, 2*1/2 = 1, 3*3/2 = 4.5.
    Testing::ExpectNear(box.HalfExtents(), {1.0f, 1.0f, 4.5f}, 1e-5f, "box half extents");
    // The offset {1, 0, 0} scales to {2, 0, 0}, the quarter turn about up takes it to {0, 0, -2},
    // and the position adds 10 on x.
    Testing::ExpectNear(box.Center(), {10.0f, 0.0f, -2.0f}, 1e-5f, "box centre");

    // A sphere takes the largest scale component.
    const WorldShape sphere =
        WorldShape::FromCollider(ColliderShape::Sphere(0.5f), {}, Quaternions::Identity, {1, -3, 2});
    // The sign is dropped before comparing, so -3 wins over 2: 0.5*3 = 1.5.
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.5f);

    // A capsule: radius by the larger of the two cross-axis scales, height by the axis scale.
    const WorldShape upright =
        WorldShape::FromCollider(ColliderShape::Capsule(0.5f, 2.0f, 1), {0, 5, 0}, Quaternions::Identity, {2, 3, 1});
    // The axis is y, so the radius takes the larger of the x and z scales, 2, and becomes 1. The
    // height becomes 2*3 = 6, which puts the cap centres 6/2 - 1 = 2 below and above y = 5.
    EXPECT_FLOAT_EQ(upright.Radius(), 1.0f);
    Testing::ExpectNear(upright.SegmentStart(), {0, 3, 0}, 1e-5f, "capsule bottom cap centre");
    Testing::ExpectNear(upright.SegmentEnd(), {0, 7, 0}, 1e-5f, "capsule top cap centre");

    const WorldShape lying =
        WorldShape::FromCollider(ColliderShape::Capsule(0.5f, 3.0f, 2), {}, quarterTurn, Vectors::One);
    // Height 3 and radius 0.5 leave a segment reaching 1 to each side of the centre.
    Testing::ExpectNear(lying.SegmentStart(), {-1, 0, 0}, 1e-5f, "z capsule turned onto x");
    Testing::ExpectNear(lying.SegmentEnd(), {1, 0, 0}, 1e-5f, "z capsule turned onto x");

    // Shorter than its two caps: a sphere.
    const WorldShape stubby =
        WorldShape::FromCollider(ColliderShape::Capsule(1.0f, 1.0f, 0), {}, Quaternions::Identity, Vectors::One);
    // The half segment would be 0.5 - 1, below zero; it is held at zero instead of turning the
    // ends around.
    EXPECT_EQ(stubby.SegmentStart(), stubby.SegmentEnd());
    EXPECT_FLOAT_EQ(stubby.Radius(), 1.0f);

    Vector3 min;
    Vector3 max;
    WorldShape::Box({}, {1, 1, 1}, Turn(45.0f, Vectors::Up)).GetBounds(min, max);
    // At 45 degrees both horizontal half extents add to the reach: cos 45 + sin 45 = 1.414. The
    // height is unaffected.
    Testing::ExpectNear(max, {std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)}, 1e-5f, "turned box bounds");
    Testing::ExpectNear(min, -max, 1e-5f, "turned box bounds");
}

// Most cases come in pairs a small step either side of contact, where a test on bounds alone would
// often answer wrongly.
TEST(WorldShapeTest, OverlapIsExactNotBounds) {
    const Quaternion flat = Quaternions::Identity;
    const WorldShape unitBox = WorldShape::Box({}, {1, 1, 1}, flat);
    // Its faces lie 1 from the centre along the diagonals of the xy plane, and its corners reach
    // 1.414 along x and y.
    const WorldShape diamond = WorldShape::Box({}, {1, 1, 1}, Turn(45.0f, Vectors::Forward));
    const WorldShape pole = WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
    // A slab 300 long and 10 wide with its top at y = 0 and one long edge at z = 5. The great
    // length tests whether the nearest point is still found precisely.
    const WorldShape ground = WorldShape::Box({150, -0.5f, 0}, {150, 0.5f, 5}, flat);
    // Two cubes, one ridge along z and one along x, stacked: only the edge-edge axis can part them.
    const WorldShape ridgeZ = WorldShape::Box({}, {0.5f, 0.5f, 0.5f}, Turn(45.0f, Vectors::Forward));
    // Each cube's ridge is 0.707 from its centre, so they meet at a height of 1.414: 1.45 is apart
    // and 1.38 is in.
    auto ridgeX = [](float height) {
        return WorldShape::Box({0, height, 0}, {0.5f, 0.5f, 0.5f}, Turn(45.0f, Vectors::Right));
    };
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlaps;
    };
    // The radii bracket the true gaps. The sphere at {1.5, 1.5, 0} is 0.707 from the box edge,
    // between 0.70 and 0.72. At {1.3, 1.3, 0} it is 1.838 - 1 = 0.838 from the turned face,
    // between 0.80 and 0.86. Beside the capsule cap the gap is 1.118 - 0.5 = 0.618, between 0.60
    // and 0.65. Exact touching, as with two unit spheres 2 apart, counts as overlap.
    const Case cases[] = {
        {"spheres just apart", WorldShape::Sphere({}, 1.5f), WorldShape::Sphere({3.01f, 0, 0}, 1.5f), false},
        {"spheres just in", WorldShape::Sphere({}, 1.5f), WorldShape::Sphere({2.99f, 0, 0}, 1.5f), true},
        {"spheres touching", WorldShape::Sphere({}, 1.0f), WorldShape::Sphere({0, 2, 0}, 1.0f), true},
        {"sphere off a box edge", unitBox, WorldShape::Sphere({1.5f, 1.5f, 0}, 0.70f), false},
        {"sphere on a box edge", unitBox, WorldShape::Sphere({1.5f, 1.5f, 0}, 0.72f), true},
        {"sphere inside a box", unitBox, WorldShape::Sphere({0.2f, 0, 0}, 0.1f), true},
        {"sphere off a turned box face", diamond, WorldShape::Sphere({1.3f, 1.3f, 0}, 0.80f), false},
        {"sphere on a turned box face", diamond, WorldShape::Sphere({1.3f, 1.3f, 0}, 0.86f), true},
        {"sphere off a capsule cap", pole, WorldShape::Sphere({1.0f, 1.5f, 0}, 0.60f), false},
        {"sphere on a capsule cap", pole, WorldShape::Sphere({1.0f, 1.5f, 0}, 0.65f), true},
        {"crossed capsules apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.45f),
         WorldShape::Capsule({0, 1, -2}, {0, 1, 2}, 0.5f), false},
        {"crossed capsules in", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.55f),
         WorldShape::Capsule({0, 1, -2}, {0, 1, 2}, 0.5f), true},
        {"parallel capsules end to end", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         WorldShape::Capsule({0, 3.1f, 0}, {0, 5, 0}, 0.5f), false},
        {"capsule passing a turned box edge", WorldShape::Box({}, {1, 1, 1}, Turn(45.0f, Vectors::Up)),
         WorldShape::Capsule({root2 + 0.3f, 0, -3}, {root2 + 0.3f, 0, 3}, 0.25f), false},
        {"capsule grazing a turned box edge", WorldShape::Box({}, {1, 1, 1}, Turn(45.0f, Vectors::Up)),
         WorldShape::Capsule({root2 + 0.3f, 0, -3}, {root2 + 0.3f, 0, 3}, 0.35f), true},
        {"capsule through a box", unitBox, WorldShape::Capsule({-3, 0.2f, 0.1f}, {3, 0.2f, 0.1f}, 0.1f), true},
        {"capsule along a box face", unitBox, WorldShape::Capsule({-3, 1.2f, 0}, {3, 1.2f, 0}, 0.19f), false},
        {"point capsule by a box", unitBox, WorldShape::Capsule({1.5f, 0, 0}, {1.5f, 0, 0}, 0.6f), true},
        // Its middle passes 0.268 over the long ground's edge; both ends are farther.
        {"capsule clearing the ground's edge", ground, WorldShape::Capsule({20, 1.3f, 3}, {20, -0.7f, 7}, 0.26f),
         false},
        {"capsule catching the ground's edge", ground, WorldShape::Capsule({20, 1.3f, 3}, {20, -0.7f, 7}, 0.28f), true},
        {"boxes face to face apart", unitBox, WorldShape::Box({2.01f, 0.5f, 0}, {1, 1, 1}, flat), false},
        {"boxes face to face in", unitBox, WorldShape::Box({1.99f, 0.5f, 0}, {1, 1, 1}, flat), true},
        {"turned box corner off a face", unitBox,
         WorldShape::Box({1.0f + root2 + 0.02f, 0, 0}, {1, 1, 1}, Turn(45.0f, Vectors::Up)), false},
        {"turned box corner into a face", unitBox,
         WorldShape::Box({1.0f + root2 - 0.02f, 0, 0}, {1, 1, 1}, Turn(45.0f, Vectors::Up)), true},
        {"crossed ridges apart", ridgeZ, ridgeX(1.45f), false},
        {"crossed ridges in", ridgeZ, ridgeX(1.38f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // The answer must not depend on which shape is asked, including pairs of different kinds.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

// Random configurations, checked against an independent measure: the distance from a point to the shape.
class WorldShapeRandomTest : public ::testing::Test {
protected:
    std::mt19937 m_random{20240611u};

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    Vector3 InCube(float half) { return {Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)}; }
    Quaternion AnyRotation() {
        const Quaternion q(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        // A quaternion near zero cannot be normalised reliably, so it is replaced by the identity.
        return glm::length(q) < 1e-3f ? Quaternions::Identity : glm::normalize(q);
    }
    // One of the three kinds, placed near the origin. None reaches farther than 3.46 from it: 0.87
    // for the centre plus 2.60 for the largest box's corner. The cast test relies on that bound.
    WorldShape AnyShape() {
        switch (m_random() % 3) {
            case 0: return WorldShape::Sphere(InCube(0.5f), Uniform(0.2f, 1.5f));
            case 1: {
                const Vector3 center = InCube(0.5f);
                // A vertical half segment turned any way. Its length may be close to 0, which
                // makes the capsule nearly a sphere.
                const Vector3 half = AnyRotation() * Vector3(0, Uniform(0.0f, 1.5f), 0);
                return WorldShape::Capsule(center - half, center + half, Uniform(0.2f, 1.0f));
            }
            default:
                return WorldShape::Box(InCube(0.5f), {Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f)},
                                       AnyRotation());
        }
    }
    // Distance to the solid shape: the tests need it to be 0 for points inside, not the depth
    // below the surface.
    static float Distance(const WorldShape& shape, const Vector3& point) { return std::sqrt(shape.SqrDistance(point)); }
};

// For each cast, walks the path up to the reported hit, or its full length on a miss, and measures
// the distance to the target. Too late a hit shows as a sample closer than the radius, too early a
// hit as a centre still farther away than the radius.
TEST_F(WorldShapeRandomTest, CastsStopAtFirstContactAndMissOnlyWhenClear) {
    int hits = 0;
    int misses = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const WorldShape target = AnyShape();
        // Every fourth trial is a ray.
        const float radius = trial % 4 == 0 ? 0.0f : Uniform(0.05f, 0.8f);
        // Starts 4.5 to 7 from the origin, beyond the farthest a target can reach with the probe's
        // radius added: 3.46 + 0.8 = 4.26.
        const Vector3 origin = glm::normalize(InCube(1.0f) + Vector3(0, 0, 0.01f)) * Uniform(4.5f, 7.0f);
        // Aims into a cube a little larger than where targets are centred, so some casts pass by.
        const Vector3 direction = glm::normalize(InCube(1.2f) - origin);
        // Long enough to pass any target even from 7 away, since 7 + 4.26 = 11.26. A miss
        // therefore means the path was clear, not that it was too short.
        const float maxDistance = 14.0f;
        // A cast that starts in touch reports nothing, so it could not be judged by the checks
        // below.
        if (Distance(target, origin) <= radius + 0.01f) continue;
        const auto hit = target.CastSphere(origin, direction, radius, maxDistance);
        const std::string what = "trial " + std::to_string(trial);

        // Nothing touched before the reported distance (or anywhere, on a miss).
        const float end = hit ? hit->distance : maxDistance;
        float closest = 1e9f;
        // Samples are at most 14/400 = 0.035 apart and include both ends.
        for (int i = 0; i <= 400; ++i)
            closest = std::min(closest, Distance(target, origin + direction * (end * i / 400.0f)));
        if (!hit) {
            EXPECT_GT(closest, radius - 2e-3f) << what;
            ++misses;
            continue;
        }
        ++hits;
        const Vector3 centerAtHit = origin + direction * hit->distance;
        EXPECT_NEAR(Distance(target, centerAtHit), radius, 2e-3f) << what;
        EXPECT_GT(closest, radius - 2e-3f) << what;
        EXPECT_NEAR(Distance(target, hit->point), 0.0f, 2e-3f) << what;
        // The contact point lies on the probe's surface as well as on the target's, which the
        // check before it covers.
        EXPECT_NEAR(glm::length(centerAtHit - hit->point), radius, 2e-3f) << what;
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f) << what;
        // The normal faces back along the cast; a grazing hit may bring the product close to 0,
        // hence the small allowance.
        EXPECT_LT(glm::dot(hit->normal, direction), 1e-3f) << what;
        // Just past the surface along the normal is outside, just before it is inside.
        EXPECT_GT(Distance(target, hit->point + hit->normal * 0.01f), 0.005f) << what;
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 300);
}

// The centre of every kind lies inside it, so both the ray and the sphere begin in contact and
// must not report a hit at distance 0 or on the way out.
TEST_F(WorldShapeRandomTest, CastsThatStartTouchingFindNothing) {
    for (int trial = 0; trial < 500; ++trial) {
        const WorldShape target = AnyShape();
        const Vector3 inside = target.Center();
        EXPECT_FALSE(target.CastSphere(inside, Vectors::Right, 0.0f, 10.0f)) << trial;
        // The shift of 0.05 stays inside even the thinnest shape, a box with a half extent of 0.1.
        EXPECT_FALSE(target.CastSphere(inside + Vector3(0.05f, 0, 0), glm::normalize(InCube(1.0f) + Vector3(0.01f)),
                                       0.1f, 10.0f))
            << trial;
    }
}

// Spheres and capsules against every kind, checked against the least point distance along the probe's core
// (its centre, or its segment sampled finely).
TEST_F(WorldShapeRandomTest, OverlapsAgreeWithSampledDistance) {
    int decided = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const WorldShape other = AnyShape();
        // Spread wider than the targets, so that both overlapping and separate pairs come up.
        const Vector3 center = InCube(2.5f);
        const float radius = Uniform(0.05f, 0.8f);
        const bool sphere = trial % 3 == 0;
        // Zero for a sphere, so both ends of its core coincide and the sampling below works for
        // either kind.
        const Vector3 half = sphere ? Vector3(0.0f) : AnyRotation() * Vector3(0, Uniform(0.0f, 2.0f), 0);
        const WorldShape probe =
            sphere ? WorldShape::Sphere(center, radius) : WorldShape::Capsule(center - half, center + half, radius);
        const int samples = sphere ? 0 : 1000;
        float closest = 1e9f;
        for (int i = 0; i <= samples; ++i) {
            // A sphere takes a single sample; fixing t avoids dividing 0 by 0.
            const float t = samples == 0 ? 0.5f : static_cast<float>(i) / static_cast<float>(samples);
            closest = std::min(closest, Distance(other, glm::mix(center - half, center + half, t)));
        }
        // The core is at most 4 long, so samples are up to 0.004 apart and the least distance
        // found is off by about 0.002 at most, well inside this margin.
        if (std::abs(closest - radius) < 0.01f) continue;  // too close to call by sampling
        ++decided;
        EXPECT_EQ(probe.Overlaps(other), closest < radius) << "trial " << trial;
        EXPECT_EQ(other.Overlaps(probe), closest < radius) << "trial " << trial << " (swapped)";
    }
    // Three quarters of the trials must be clear enough to judge.
    EXPECT_GT(decided, 1500);
}

// Checks distance, point and normal together for hits worked out by hand. The distance is how far
// the probe's centre travels, while the point lies on the target's surface.
TEST(WorldShapeTest, RayAndSphereHitsReportTheSurface) {
    const WorldShape tiltedBox = WorldShape::Box({0, 0, 0}, {1, 1, 1}, Turn(30.0f, Vectors::Forward));
    const WorldShape box = WorldShape::Box({0, 0, 0}, {1, 1, 1}, Quaternions::Identity);
    const WorldShape sphere = WorldShape::Sphere({0, 0, 0}, 2.0f);
    const WorldShape pole = WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
    struct Case {
        const char* name;
        WorldShape target;
        Vector3 origin;
        Vector3 direction;
        float radius;
        float distance;
        Vector3 point;
        Vector3 normal;
    };
    // The normal of the tilted box's top face. Since that face is 1 from the centre, the same
    // vector is also the point that is hit.
    const Vector3 tiltedUp = Turn(30.0f, Vectors::Forward) * Vectors::Up;
    // Each component of the unit diagonal in the xy plane, 0.707, the normal expected at the box
    // edge.
    const float edgeSpeed = std::sqrt(0.5f);
    // The centre stops one radius short of the surface: 5 - 1 - 0.5 = 3.5 onto the box top, 2.828
    // - 0.5 = 2.328 onto the edge, and 6 - 1.5 - 1 = 3.5 onto the capsule cap.
    const Case cases[] = {
        {"ray onto a box top", box, {0.3f, 5, 0.2f}, Vectors::Down, 0.0f, 4.0f, {0.3f, 1, 0.2f}, Vectors::Up},
        {"ray onto a tilted box", tiltedBox, tiltedUp * 5.0f, -tiltedUp, 0.0f, 4.0f, tiltedUp, tiltedUp},
        {"sphere onto a box top", box, {0.3f, 5, 0.2f}, Vectors::Down, 0.5f, 3.5f, {0.3f, 1, 0.2f}, Vectors::Up},
        {"sphere onto a box edge",
         box,
         {3, 3, 0},
         glm::normalize(Vector3(-1, -1, 0)),
         0.5f,
         (std::sqrt(8.0f) - 0.5f),
         {1, 1, 0},
         {edgeSpeed, edgeSpeed, 0}},
        {"ray onto a sphere", sphere, {-5, 0, 0}, Vectors::Right, 0.0f, 3.0f, {-2, 0, 0}, Vectors::Left},
        {"ray onto a capsule side", pole, {0, 0.5f, -4}, Vectors::Forward, 0.0f, 3.5f, {0, 0.5f, -0.5f}, Vectors::Back},
        {"sphere onto a capsule cap", pole, {0, 6, 0}, Vectors::Down, 1.0f, 3.5f, {0, 1.5f, 0}, Vectors::Up},
    };
    for (const Case& c : cases) {
        const auto hit = c.target.CastSphere(c.origin, c.direction, c.radius, 100.0f);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        Testing::ExpectNear(hit->point, c.point, 1e-4f, c.name);
        Testing::ExpectNear(hit->normal, c.normal, 1e-4f, c.name);
        // A range 0.01 short of contact must miss, so the maximum distance limits the centre's
        // travel and not the reach of the probe's surface.
        EXPECT_FALSE(c.target.CastSphere(c.origin, c.direction, c.radius, c.distance - 0.01f)) << c.name << " short";
        // Targets behind the start must not be found at a negative distance.
        EXPECT_FALSE(c.target.CastSphere(c.origin, -c.direction, c.radius, 100.0f)) << c.name << " away";
    }
}

}  // namespace
}  // namespace Engine
