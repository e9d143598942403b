/*
 * Checks when debug shapes are accepted, how long they live and which line segments they turn
 * into. A small component counts its gizmo calls and submits one line per call, which shows both
 * who is asked and whether older shapes are still pending. Drawing is off until a test switches
 * the service on, and stepping the runtime ends a frame and clears the shapes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Graphics/DebugDraw.h"
#include "support/RuntimeFixture.h"

namespace {

using Engine::DebugDraw;
using Engine::Vector3;

class DebugDrawTest : public Testing::RuntimeFixture {};

// Draws a line each time it is asked for its gizmos, and says what was submitted by then.
class Gizmo : public Engine::Component {
public:
    int drawn = 0;
    std::size_t shapesSeen = 0;
    void OnDrawGizmos() override {
        ++drawn;
        // Active() is null while drawing is off, so the result has to be tested before use. The
        // call is counted before that, whether or not there is something to draw on.
        if (DebugDraw* draw = DebugDraw::Active()) {
            draw->Line(Vector3{0.0f}, Vector3{1.0f});
            shapesSeen = draw->Shapes().size();
        }
    }
};

TEST_F(DebugDrawTest, SwitchedOnEveryActiveComponentDrawsItsGizmosOncePerFrame) {
    auto& shown = Engine::SceneObject::Create("Shown").AddComponent<Gizmo>();
    auto& hidden = Engine::SceneObject::Create("Hidden").AddComponent<Gizmo>();
    hidden.Owner().SetActive(false);
    Steps(2);
    EXPECT_EQ(shown.drawn, 0) << "off: nobody is asked";
    EXPECT_EQ(DebugDraw::Active(), nullptr);

    runtime->Service<DebugDraw>().SetEnabled(true);
    ASSERT_NE(DebugDraw::Active(), nullptr);
    Steps(2);
    EXPECT_EQ(shown.drawn, 2);
    // Each call adds one line and then counts. Had the first frame's line survived, the second
    // frame would have seen 2.
    EXPECT_EQ(shown.shapesSeen, 1u) << "last frame's shapes were gone";
    EXPECT_EQ(hidden.drawn, 0) << "an inactive object draws nothing";
}

TEST_F(DebugDrawTest, ShapesAreKeptForOneFrameAndOnlyWhileSwitchedOn) {
    DebugDraw& draw = runtime->Service<DebugDraw>();
    // A submission while off is dropped at once, not held back for when drawing is enabled.
    draw.WireSphere(Vector3{0.0f}, 1.0f);
    EXPECT_TRUE(draw.Shapes().empty()) << "off by default";

    draw.SetEnabled(true);
    draw.Line(Vector3{0.0f}, Vector3{1.0f, 0.0f, 0.0f});
    draw.WireBox(Vector3{0.0f}, Vector3{1.0f});
    EXPECT_EQ(draw.Shapes().size(), 2u);
    Steps(1);
    EXPECT_TRUE(draw.Shapes().empty()) << "a shape lasts the frame it was submitted in";

    draw.Line(Vector3{0.0f}, Vector3{1.0f});
    draw.Toggle();
    EXPECT_TRUE(draw.Shapes().empty()) << "switching off drops what was pending";
}

TEST_F(DebugDrawTest, BoxesAndSpheresBecomeSegmentsOnTheirOutline) {
    DebugDraw& draw = runtime->Service<DebugDraw>();
    draw.SetEnabled(true);
    const Vector3 center{5.0f, 0.0f, 2.0f};
    // Three different half sizes give edges of length 2, 1 and 4, so a mix-up of axes can't go
    // unnoticed.
    const Vector3 half{1.0f, 0.5f, 2.0f};
    const auto quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3{0.0f, 1.0f, 0.0f});
    draw.WireBox(center, half, quarterTurn);
    std::vector<DebugDraw::Segment> box = draw.Segments();
    ASSERT_EQ(box.size(), 12u);
    int alongWorldX = 0;
    for (const auto& segment : box) {
        // Undoing the centre and the turn brings the segment's start back to box space, where a
        // corner has exactly the half sizes as its absolute coordinates.
        const Vector3 local = glm::inverse(quarterTurn) * (segment.from - center);
        EXPECT_NEAR(std::abs(local.x), half.x, 1e-4f);
        EXPECT_NEAR(std::abs(local.y), half.y, 1e-4f);
        EXPECT_NEAR(std::abs(local.z), half.z, 1e-4f);
        const Vector3 edge = segment.to - segment.from;
        // The quarter turn about y lays the local z edges, 2 * 2 = 4 long, along world x. A box
        // has four parallel edges per direction, so exactly four must match.
        if (std::abs(std::abs(edge.x) - 2.0f * half.z) < 1e-4f) ++alongWorldX;
    }
    EXPECT_EQ(alongWorldX, 4) << "the box's long side turned onto world x";

    // The step clears the box, so Segments() below returns the sphere's lines alone.
    Steps(1);
    draw.WireSphere(center, 3.0f);
    const std::vector<DebugDraw::Segment> sphere = draw.Segments();
    ASSERT_EQ(sphere.size(), 3u * DebugDraw::CircleSegments);
    for (const auto& segment : sphere) {
        EXPECT_NEAR(glm::length(segment.from - center), 3.0f, 1e-4f);
        EXPECT_NEAR(glm::length(segment.to - center), 3.0f, 1e-4f);
    }
}

}  // namespace
