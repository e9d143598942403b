/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle, and the way back from a moved transform to its anchored position. Children are made
 * under one shared parent centred on the origin, so expected values can be worked out from its
 * edges at -200, 200, -100 and 100. Later tests resize, reparent, scale and rotate to see which
 * values stay fixed and which follow. A spy component counts the notices sent when a rectangle's
 * dimensions change.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/Core/Runtime.h"

using namespace Engine;

namespace {

class RectTransformTest : public Testing::UIFixture {
protected:
    // A 400 x 200 parent centred on its pivot: its rectangle runs from (-200, -100) to (200, 100).
    RectTransform& Parent() {
        // The parent is made on first use and then kept, so each child of a test hangs under the
        // same one and a resize reaches them all.
        if (!m_parent) {
            SceneObject& object = SceneObject::Create("Parent");
            m_parent = &object.UseTransform<RectTransform>();
            m_parent->SetSizeDelta({400.0f, 200.0f});
        }
        return *m_parent;
    }
    // Each call makes a new object. Left alone, its anchors and pivot are in the middle, so it
    // sits on the parent's centre.
    RectTransform& Child() {
        SceneObject& object = SceneObject::Create("Child", &Parent());
        return object.UseTransform<RectTransform>();
    }

private:
    RectTransform* m_parent = nullptr;
};

class DimensionSpy : public Component {
public:
    // Counts from the moment the spy is added, so changes made while setting up the rectangle are
    // not included.
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // in the parent's space
    };
    // In the last case the anchors span x -100 to 100 and y -100 to 0, so the size is 200 + 20 by
    // 100 + 0. The pivot's reference point is their top-left, (-100, 0); adding (10, -10) puts the
    // pivot at (-90, -10), and the bottom lies 100 below it, at -110.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        {"top-right, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {145, 45, 50, 50}},
        {"stretched across, pivot at its bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 10},
         {0, 30},
         {-200, 10, 400, 30}},
        {"anchors apart, pivot off centre",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0, 1},
         {10, -10},
         {20, 0},
         {-90, -110, 220, 100}},
    };
    for (const Case& c : cases) {
        // A fresh child for each case keeps one row's settings from leaking into the next.
        RectTransform& child = Child();
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        const Rect inParent = child.RectIn(Parent());
        EXPECT_NEAR(inParent.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(inParent.y, c.expected.y, 1e-3f) << c.name;
        EXPECT_NEAR(inParent.width, c.expected.width, 1e-3f) << c.name;
        EXPECT_NEAR(inParent.height, c.expected.height, 1e-3f) << c.name;
        // The local position is the pivot's place in the parent.
        EXPECT_NEAR(child.LocalPosition().x, c.expected.x + c.pivot.x * c.expected.width, 1e-3f) << c.name;
        EXPECT_NEAR(child.LocalPosition().y, c.expected.y + c.pivot.y * c.expected.height, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheCornersAndKeepTheOtherCorner) {
    RectTransform& child = Child();
    child.Stretch();
    // An uneven pivot shows that the offsets are measured from the corners and do not depend on
    // it.
    child.SetPivot({0.3f, 0.8f});
    child.SetOffsetMin({10.0f, 20.0f});
    child.SetOffsetMax({-30.0f, -40.0f});
    const Rect r = child.RectIn(Parent());
    // The parent's lower-left (-200, -100) plus (10, 20) gives (-190, -80), and its upper-right
    // (200, 100) less (30, 40) gives (170, 60).
    EXPECT_NEAR(r.xMin(), -190.0f, 1e-3f);
    EXPECT_NEAR(r.yMin(), -80.0f, 1e-3f);
    EXPECT_NEAR(r.xMax(), 170.0f, 1e-3f);
    EXPECT_NEAR(r.yMax(), 60.0f, 1e-3f);
    EXPECT_NEAR(child.OffsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(child.OffsetMax().y, -40.0f, 1e-4f);
    // The size delta is the upper offset less the lower one: -30 - 10 = -40 across and -40 - 20 =
    // -60 upward.
    EXPECT_NEAR(child.SizeDelta().x, -40.0f, 1e-4f);
    EXPECT_NEAR(child.SizeDelta().y, -60.0f, 1e-4f);

    // A safe area: lower-left offset then size delta place a stretched rectangle over a part of its parent.
    RectTransform& safe = Child();
    safe.Stretch();
    safe.SetOffsetMin({0.0f, 100.0f});
    // The offset has already made the height delta -100, so setting it again changes nothing and
    // the rectangle runs from 0 to 100. The order matters: with the size delta first, the offsets
    // would be 50 and -50, and raising the lower one to 100 would leave a height of only 50.
    safe.SetSizeDelta({400.0f - 400.0f, 100.0f - 200.0f});
    const Rect s = safe.RectIn(Parent());
    EXPECT_NEAR(s.yMin(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.height, 100.0f, 1e-3f);
    EXPECT_NEAR(s.width, 400.0f, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    RectTransform& stretched = Child();
    stretched.Stretch();
    RectTransform& corner = Child();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({10, 10});
    auto& stretchedSpy = stretched.Owner().AddComponent<DimensionSpy>();
    auto& cornerSpy = corner.Owner().AddComponent<DimensionSpy>();

    // The stretched child takes the parent's new size and is told once. The corner child keeps its
    // 10 x 10 and only moves, to half of 600 and half of 300.
    Parent().SetSizeDelta({600.0f, 300.0f});
    EXPECT_NEAR(stretched.Size().x, 600.0f, 1e-4f);
    EXPECT_NEAR(corner.LocalPosition().x, 300.0f, 1e-4f);  // still at the parent's top-right
    EXPECT_NEAR(corner.LocalPosition().y, 150.0f, 1e-4f);
    EXPECT_EQ(stretchedSpy.changes, 1);
    EXPECT_EQ(cornerSpy.changes, 0);  // moved, same size

    corner.SetAnchoredPosition({-20.0f, 0.0f});
    corner.SetPivot({0.0f, 0.0f});
    EXPECT_EQ(cornerSpy.changes, 1);  // the pivot moved the rectangle about its position; the position did not
    stretched.Owner().SetActive(false);
    Parent().SetSizeDelta({700.0f, 300.0f});
    EXPECT_EQ(stretchedSpy.changes, 1);  // inactive objects are not told
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& child = Child();
    // Both anchors sit on the parent's lower-left corner at (-200, -100), so a local position of
    // (-100, -20) reads back as an anchored (100, 80).
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({50.0f, 60.0f});
    child.SetLocalPosition({-100.0f, -20.0f, 5.0f});
    EXPECT_NEAR(child.AnchoredPosition().x, 100.0f, 1e-4f);
    EXPECT_NEAR(child.AnchoredPosition().y, 80.0f, 1e-4f);
    EXPECT_NEAR(child.AnchoredPosition3D().z, 5.0f, 1e-4f);
    // And the parent growing keeps that anchored position.
    Parent().SetSizeDelta({800.0f, 200.0f});
    // At a width of 800 the anchor corner moves to -400, and the child stays 100 to the right of
    // it.
    EXPECT_NEAR(child.LocalPosition().x, -400.0f + 100.0f, 1e-4f);

    // Reparenting keeps the world place by default, and the anchored position in the other case.
    RectTransform& other = Child();
    other.SetSizeDelta({100.0f, 100.0f});
    other.SetAnchoredPosition({30.0f, 0.0f});
    const Vector3 world = child.Position();
    child.SetParent(&other);
    EXPECT_NEAR(child.Position().x, world.x, 1e-3f);
    // The other rectangle's lower-left corner is at x 30 - 50 = -20. The child's world x of -300
    // is therefore -280 measured from that anchor.
    EXPECT_NEAR(child.AnchoredPosition().x, world.x - (30.0f - 50.0f), 1e-3f);
    // Passing false carries the anchored value of -280 over to the new parent unchanged, so the
    // child's place in the world moves instead.
    child.SetParent(&Parent(), false);
    EXPECT_NEAR(child.AnchoredPosition().x, world.x - (30.0f - 50.0f), 1e-3f);
}

TEST_F(RectTransformTest, CornersAndPointsInTheWorld) {
    RectTransform& child = Child();
    child.SetSizeDelta({100.0f, 50.0f});
    Parent().SetLocalPosition({1000.0f, 0.0f, 0.0f});
    // The doubled scale makes the 100 x 50 child 200 x 100 in the world, around x 1000: from 900
    // to 1100 and from -50 to 50.
    Parent().SetLocalScale({2.0f, 2.0f, 1.0f});
    const auto corners = child.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 900.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, -50.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 50.0f, 1e-3f);
    EXPECT_TRUE(child.ContainsWorldPoint({1099.0f, 49.0f}));
    EXPECT_FALSE(child.ContainsWorldPoint({1101.0f, 0.0f}));
    // After a quarter turn it reaches 50 to each side and 100 up and down. A point 90 above the
    // centre is now inside, and one 90 to the right is outside.
    child.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_TRUE(child.ContainsWorldPoint({1000.0f, 90.0f}));  // now tall
    EXPECT_FALSE(child.ContainsWorldPoint({1090.0f, 0.0f}));
}

}  // namespace
