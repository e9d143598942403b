/*
 * Checks the queries of PhysicsWorld directly, without scene objects or steps: overlaps, raycasts,
 * sphere casts, closest points and bounds. The fixture builds the same six colliders for each
 * test, and the expected hits and distances follow from their positions and sizes. Handles grow in
 * the order of creation and overlap results come in handle order, so the order of the fixture's
 * members matters. Later tests change, remove or misuse colliders and query again to see the
 * effect.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Log.h"

namespace Engine {
namespace {

constexpr int kDefault = 0;
// Has to be the layer that LayerMask::DefaultRaycastLayers leaves out, or the raycast cases that
// expect the hidden sphere to be skipped would hit it.
constexpr int kIgnoreRaycast = 2;
constexpr int kPlayer = 8;
constexpr int kEnemy = 9;
constexpr int kCollectible = 10;
constexpr int kGround = 11;

// The axis must have unit length, as glm::angleAxis does not normalise it.
Quaternion Turn(float degrees, const Vector3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// A strip of course: the ground, the player at the start, then along +x a sphere on the "Ignore Raycast"
// layer, a collectible trigger, an enemy and a wall turned 45 degrees.
class PhysicsWorldQueryTest : public ::testing::Test {
protected:
    // Must stay declared before the handles: members are initialised in declaration order, and the
    // initialisers below call Add, which uses the world.
    PhysicsWorld world;
    // Covers x 0..300 and z -5..5 with its top at y = 0, so a query at y = 1 with a radius below 1
    // does not touch it.
    ColliderId ground = Add(ColliderShape::Box({300, 1, 10}), {150, -0.5f, 0}, kGround, true);
    // The height of 2 includes the round ends, so the capsule spans y 0..2 and stands on the
    // ground.
    ColliderId player = Add(ColliderShape::Capsule(0.5f, 2.0f), {0, 1, 0}, kPlayer, false);
    ColliderId hidden = Add(ColliderShape::Sphere(0.5f), {2.5f, 1, 0}, kIgnoreRaycast, true);
    ColliderId coin = Add(ColliderShape::Sphere(0.5f), {5, 1, 0}, kCollectible, true, true);
    ColliderId enemy = Add(ColliderShape::Capsule(0.5f, 2.0f), {8, 1, 0}, kEnemy, false);
    // Turned by 45 degrees, the unit box has its faces 0.5 from the centre along the diagonals,
    // while its corners reach about 0.707 along x and z. The bounds are thus larger than the
    // shape, which the exactness checks rely on.
    ColliderId wall = Add(ColliderShape::Box({1, 1, 1}), {12, 1, 0}, kDefault, true, false, Turn(45, Vectors::Up));

    ColliderId Add(const ColliderShape& shape, const Vector3& position, int layer, bool isStatic,
                   bool isTrigger = false, const Quaternion& rotation = Quaternions::Identity) {
        ColliderDesc desc;
        desc.shape = shape;
        desc.position = position;
        desc.rotation = rotation;
        desc.layer = layer;
        desc.isStatic = isStatic;
        desc.isTrigger = isTrigger;
        // Count is read before the collider is added, so the values run from 1000 for the ground
        // to 1005 for the wall.
        desc.userData = 1000 + world.Count();
        return world.Add(desc);
    }

    std::vector<ColliderId> Sphere(const Vector3& center, float radius, LayerMask mask = LayerMask::Everything(),
                                   QueryTriggers triggers = QueryTriggers::Collide) const {
        std::vector<ColliderId> found;
        world.OverlapSphere(center, radius, found, mask, triggers);
        return found;
    }
    std::vector<ColliderId> Box(const Vector3& center, const Vector3& half, const Quaternion& rotation,
                                LayerMask mask = LayerMask::Everything()) const {
        std::vector<ColliderId> found;
        world.OverlapBox(center, half, rotation, found, mask);
        return found;
    }
};

using Ids = std::vector<ColliderId>;

TEST_F(PhysicsWorldQueryTest, OverlapSphereHonoursMasksTriggersAndExactShapes) {
    const LayerMask everything = LayerMask::Everything();
    const LayerMask onlyDefault = LayerMask::FromLayer(kDefault);
    struct Case {
        const char* name;
        Vector3 center;
        float radius;
        LayerMask mask;
        QueryTriggers triggers;
        Ids expected;
    };
    // The wide look reaches x 1.9..8.1: the hidden sphere ends at 3, the enemy begins at 7.5 and
    // the ground is 1 below, but the player ends at 0.5. The point by the wall is 0.55 from its
    // centre in x and in z, so about 0.778 along the diagonal and 0.278 from the face: a radius of
    // 0.2 misses and 0.3 touches, though both lie in the bounds.
    const Case cases[] = {
        {"the coin", {5, 1, 0}, 0.1f, everything, QueryTriggers::Collide, {coin}},
        {"triggers ignored", {5, 1, 0}, 0.1f, everything, QueryTriggers::Ignore, {}},
        {"its layer masked out", {5, 1, 0}, 0.1f, everything.Without(kCollectible), QueryTriggers::Collide, {}},
        {"a wide look, in handle order",
         {5, 1, 0},
         3.1f,
         everything,
         QueryTriggers::Collide,
         {ground, hidden, coin, enemy}},
        {"a wide look for enemies and players",
         {5, 1, 0},
         3.1f,
         LayerMask::FromLayer(kPlayer).With(kEnemy),
         QueryTriggers::Collide,
         {enemy}},
        {"inside the turned wall's bounds, off its face",
         {11.45f, 1, 0.55f},
         0.2f,
         onlyDefault,
         QueryTriggers::Collide,
         {}},
        {"inside the turned wall's bounds, on its face",
         {11.45f, 1, 0.55f},
         0.3f,
         onlyDefault,
         QueryTriggers::Collide,
         {wall}},
        {"the ground's top", {40, 1.0f, 3}, 0.99f, everything, QueryTriggers::Collide, {}},
        {"the ground's top, touched", {40, 1.0f, 3}, 1.01f, everything, QueryTriggers::Collide, {ground}},
    };
    for (const Case& c : cases) EXPECT_EQ(Sphere(c.center, c.radius, c.mask, c.triggers), c.expected) << c.name;
}

TEST_F(PhysicsWorldQueryTest, OverlapsAppendToTheCallersListAndCount) {
    // The 999 stands for a result the caller already had; it must stay in front, and the returned
    // count must leave it out.
    std::vector<ColliderId> found = {999};
    EXPECT_EQ(world.OverlapSphere({5, 1, 0}, 3.1f, found), 4u);
    EXPECT_EQ(found, (Ids{999, ground, hidden, coin, enemy}));
    // Nothing is near x = -50, so the count is 0 and the five earlier entries stay untouched.
    EXPECT_EQ(world.OverlapSphere({-50, 1, 0}, 1.0f, found), 0u);
    EXPECT_EQ(found.size(), 5u);
}

TEST_F(PhysicsWorldQueryTest, OverlapBoxAndCapsuleUseTheirOrientation) {
    const LayerMask onlyDefault = LayerMask::FromLayer(kDefault);
    // A long thin box along x passes beside the coin; turned onto z it runs through it.
    EXPECT_EQ(Box({5, 1, 1.5f}, {3, 0.1f, 0.1f}, Quaternions::Identity), Ids{});
    // Unturned, the box keeps to z 1.4..1.6 while the coin ends at z = 0.5. Turned, it spans z
    // -1.5..4.5 at x = 5 and cuts through the coin.
    EXPECT_EQ(Box({5, 1, 1.5f}, {3, 0.1f, 0.1f}, Turn(90, Vectors::Up)), Ids{coin});
    // Within the turned wall's bounds on both counts; only the larger box reaches its face.
    EXPECT_EQ(Box({11.45f, 1, 0.55f}, {0.1f, 0.1f, 0.1f}, Quaternions::Identity, onlyDefault), Ids{});
    // Along the diagonal a half size of 0.2 reaches about 0.283, leaving 0.778 - 0.283 = 0.495,
    // just under the face's 0.5. With 0.1 it is 0.778 - 0.141 = 0.637, a miss.
    EXPECT_EQ(Box({11.45f, 1, 0.55f}, {0.2f, 0.2f, 0.2f}, Quaternions::Identity, onlyDefault), Ids{wall});
    // A 1 x 1 x 4 box on the enemy, and above it.
    EXPECT_EQ(Box({8, 1, 0}, {0.5f, 0.5f, 2}, Quaternions::Identity), Ids{enemy});
    // The box starts at y = 3.1 and the enemy ends at y = 2.
    EXPECT_EQ(Box({8, 3.2f, 0}, {0.5f, 0.1f, 2}, Quaternions::Identity), Ids{});

    std::vector<ColliderId> found;
    EXPECT_EQ(world.OverlapCapsule({0, 1, -3}, {0, 1, 3}, 0.1f, found), 1u);
    EXPECT_EQ(found, Ids{player});
    found.clear();
    // This capsule runs straight through the coin, so only the trigger setting brings the count to
    // 0.
    EXPECT_EQ(world.OverlapCapsule({5, 1, -3}, {5, 1, 3}, 0.1f, found, LayerMask::Everything(), QueryTriggers::Ignore),
              0u);
}

TEST_F(PhysicsWorldQueryTest, RaycastFindsTheNearestAcceptedHit) {
    const LayerMask noPlayer = LayerMask::DefaultRaycastLayers().Without(kPlayer);
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
        ColliderId collider;
        float distance;
        Vector3 point;
        Vector3 normal;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float r2 = std::sqrt(0.5f);
    // The first direction has length 3, yet the distance is 4.5 world units, so the ray must be
    // normalised inside. A ray starting inside the player does not report it and goes on to the
    // coin. For the wall, x is 0.2 off the centre, so the face is met 0.707 - 0.2 = 0.507 before z
    // = 0, after 4.493 units.
    const Case cases[] = {
        {"the player first",
         {-5, 1, 0},
         {3, 0, 0},
         inf,
         LayerMask::DefaultRaycastLayers(),
         QueryTriggers::Collide,
         player,
         4.5f,
         {-0.5f, 1, 0},
         Vectors::Left},
        {"Ignore Raycast skipped by default",
         {-5, 1, 0},
         Vectors::Right,
         inf,
         noPlayer,
         QueryTriggers::Collide,
         coin,
         9.5f,
         {4.5f, 1, 0},
         Vectors::Left},
        {"unless asked for",
         {-5, 1, 0},
         Vectors::Right,
         inf,
         LayerMask::Everything().Without(kPlayer),
         QueryTriggers::Collide,
         hidden,
         7.0f,
         {2, 1, 0},
         Vectors::Left},
        {"triggers ignored",
         {-5, 1, 0},
         Vectors::Right,
         inf,
         noPlayer,
         QueryTriggers::Ignore,
         enemy,
         12.5f,
         {7.5f, 1, 0},
         Vectors::Left},
        {"starting inside the player",
         {0, 1, 0},
         Vectors::Right,
         inf,
         LayerMask::DefaultRaycastLayers(),
         QueryTriggers::Collide,
         coin,
         4.5f,
         {4.5f, 1, 0},
         Vectors::Left},
        {"down onto the ground",
         {20, 5, 0},
         Vectors::Down,
         10,
         LayerMask::Everything(),
         QueryTriggers::Collide,
         ground,
         5.0f,
         {20, 0, 0},
         Vectors::Up},
        {"onto a face of the turned wall",
         {12.2f, 1, -5},
         Vectors::Forward,
         10,
         LayerMask::Everything(),
         QueryTriggers::Collide,
         wall,
         5.0f - (std::sqrt(0.5f) - 0.2f),
         {12.2f, 1, 0.2f - std::sqrt(0.5f)},
         {r2, 0, -r2}},
    };
    for (const Case& c : cases) {
        const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider, c.collider) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit->point - c.point), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f) << c.name;
        // Ending the ray 0.01 short of the hit must find nothing, which checks the length limit
        // and that no accepted collider lies nearer.
        EXPECT_FALSE(world.Raycast(c.origin, c.direction, c.distance - 0.01f, c.mask, c.triggers)) << c.name;
    }
    // A zero direction cannot be normalised and must give no hit rather than a NaN result.
    EXPECT_FALSE(world.Raycast({-5, 1, 0}, Vectors::Zero));
    EXPECT_FALSE(world.Raycast({-5, 1, 0}, Vectors::Left));
}

TEST_F(PhysicsWorldQueryTest, SphereCastTouchesFirstAndSkipsWhatItStartsIn) {
    // The sphere stops with its centre at x = -1, after 4 units, while the reported point is the
    // contact on the player's surface at x = -0.5.
    auto hit = world.SphereCast({-5, 1, 0}, 0.5f, Vectors::Right);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, player);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - Vector3(-0.5f, 1, 0)), 0.0f, 1e-4f);

    hit = world.SphereCast({20, 5, 0}, 0.5f, Vectors::Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    // The centre falls from y = 5 to y = 0.5, where the sphere rests on the ground.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - Vectors::Up), 0.0f, 1e-4f);

    // Already touching the ground: it is not hit, and there is nothing else below.
    EXPECT_FALSE(world.SphereCast({20, 0.3f, 0}, 0.5f, Vectors::Down));
    // A ray just beside the enemy misses it; a sphere along the same line touches it.
    EXPECT_FALSE(world.Raycast({8.6f, 1, -5}, Vectors::Forward, 10, LayerMask::FromLayer(kEnemy)));
    // The enemy's surface ends at x = 8.5, so the ray at 8.6 passes 0.1 beside it, less than the
    // sphere's radius of 0.2.
    hit = world.SphereCast({8.6f, 1, -5}, 0.2f, Vectors::Forward, 10, LayerMask::FromLayer(kEnemy));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, enemy);
}

// The one coin is changed step by step, each change building on the last. No update call stands
// between a change and its query, so cached bounds or filters that went stale would show.
TEST_F(PhysicsWorldQueryTest, ChangesTakeEffectAtOnce) {
    world.SetEnabled(coin, false);
    EXPECT_EQ(Sphere({5, 1, 0}, 0.1f), Ids{});
    EXPECT_FALSE(world.Raycast({3.5f, 1, 0}, Vectors::Right, 3, LayerMask::FromLayer(kCollectible)));
    world.SetEnabled(coin, true);
    EXPECT_EQ(Sphere({5, 1, 0}, 0.1f), Ids{coin});

    world.SetPose(coin, {50, 1, 0}, Quaternions::Identity, Vectors::One);
    EXPECT_EQ(Sphere({5, 1, 0}, 0.1f), Ids{});
    EXPECT_EQ(Sphere({50, 1, 0}, 0.1f), Ids{coin});

    world.SetShape(coin, ColliderShape::Sphere(2.0f));
    // The larger coin reaches x = 52; with its old radius it would end at 50.5 and be missed here.
    EXPECT_EQ(Sphere({51.8f, 1, 0}, 0.1f), Ids{coin});
    world.SetLayer(coin, kEnemy);
    EXPECT_EQ(Sphere({50, 1, 0}, 0.1f, LayerMask::FromLayer(kCollectible)), Ids{});
    EXPECT_EQ(Sphere({50, 1, 0}, 0.1f, LayerMask::FromLayer(kEnemy)), Ids{coin});
    world.SetTrigger(coin, false);
    // Triggers are ignored in this query, so the coin is found only because it has become solid.
    EXPECT_EQ(Sphere({50, 1, 0}, 0.1f, LayerMask::Everything(), QueryTriggers::Ignore), Ids{coin});

    world.Remove(coin);
    EXPECT_EQ(Sphere({50, 1, 0}, 0.1f), Ids{});
    EXPECT_FALSE(world.Contains(coin));
}

TEST_F(PhysicsWorldQueryTest, PoseScaleResizesTheShape) {
    const LayerMask players = LayerMask::FromLayer(kPlayer);
    // Reads the hit without checking it, so the player must stay under the ray at x = 0, z = 0.
    // The upright capsule tops out at y = 2, which gives 10 - 2 = 8.
    auto top = [&] { return world.Raycast({0, 10, 0}, Vectors::Down, 20, players)->distance; };
    EXPECT_NEAR(top(), 8.0f, 1e-4f);
    // Twice as tall: the capsule reaches y = 3; its radius is 0.75, from the larger cross-axis scale.
    world.SetPose(player, {0, 1, 0}, Quaternions::Identity, {1.5f, 2, -1});
    EXPECT_NEAR(top(), 7.0f, 1e-4f);
    // The radius is 0.5 * 1.5 = 0.75 in z as well, although z is scaled by -1: with that axis' own
    // scale the capsule would end at 0.5 and be missed. The next sphere begins at 0.85, outside
    // either way.
    EXPECT_EQ(Sphere({0, 1, -0.72f}, 0.01f, players), Ids{player});
    EXPECT_EQ(Sphere({0, 1, -0.9f}, 0.05f, players), Ids{});
    // Lying on its side along x: two units long, one across.
    world.SetPose(player, {0, 1, 0}, Turn(90, Vectors::Forward), Vectors::One);
    EXPECT_EQ(Sphere({-0.95f, 1, 0}, 0.01f, players), Ids{player});
    // This sphere begins at y = 1.55, just above the lying capsule's side at 1.5; an upright
    // capsule would contain it.
    EXPECT_EQ(Sphere({0, 1.6f, 0}, 0.05f, players), Ids{});
}

TEST_F(PhysicsWorldQueryTest, HandlesAreNeverReusedAndUnknownOnesAreHarmless) {
    EXPECT_EQ(world.Count(), 6u);
    // Four colliders existed when the enemy was added, hence 1000 + 4.
    EXPECT_EQ(world.UserData(enemy), 1004u);
    world.Remove(enemy);
    const ColliderId next = Add(ColliderShape::Sphere(1), {8, 1, 0}, kEnemy, false);
    // The wall had the highest handle so far, so a larger one shows that the slot freed by the
    // enemy did not bring its handle back.
    EXPECT_GT(next, wall);
    EXPECT_EQ(world.Count(), 6u);
    // A removed handle reads as 0 and as disabled, not as the data of the collider added after it.
    EXPECT_EQ(world.UserData(enemy), 0u);
    EXPECT_FALSE(world.IsEnabled(enemy));

    Log::SetStandardErrorEnabled(false);
    LogCapture log;
    world.SetPose(enemy, {0, 0, 0}, Quaternions::Identity, Vectors::One);
    world.Remove(enemy);
    world.Remove(NoCollider);
    world.SetPose(next, {std::nanf(""), 0, 0}, Quaternions::Identity, Vectors::One);
    Log::SetStandardErrorEnabled(true);
    // Four calls were made but three warnings are expected, so a warning added to or dropped from
    // these paths shows here.
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
    // The new sphere is still where it was created, so the pose with a NaN coordinate was refused
    // as a whole.
    EXPECT_EQ(Sphere({8, 1, 0}, 0.1f), Ids{next});

    Vector3 min;
    Vector3 max;
    ASSERT_TRUE(world.GetBounds(player, min, max));
    // Compared exactly, so the reported bounds must fit the shape with no margin added.
    EXPECT_EQ(min, Vector3(-0.5f, 0, -0.5f));
    EXPECT_EQ(max, Vector3(0.5f, 2, 0.5f));
    // The point is straight above the ground, so only y changes, from 5 down to the top at 0.
    EXPECT_EQ(world.ClosestPoint(ground, {10, 5, 0}), Vector3(10, 0, 0));
    // A removed handle gives an empty result, which differs from a valid closest point at the
    // origin.
    EXPECT_FALSE(world.ClosestPoint(enemy, {0, 0, 0}));
}

}  // namespace
}  // namespace Engine
