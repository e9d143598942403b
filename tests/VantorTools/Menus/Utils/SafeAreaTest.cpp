/*
 * Checks how a SafeArea insets its rectangle for a screen notch and for a banner ad, and how often
 * it announces a change. Tests build a stretched rectangle under a parent of fixed size, change
 * the screen's safe area or the ads height, and step a frame before they read the rectangle. A
 * counter subscribed to the static change callback records the announcements.
 */
#include <gtest/gtest.h>

#include "VantorTools/Menus/Utils/SafeArea.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Screen.h"
#include "engine/UI/RectTransform.h"
#include "support/RuntimeFixture.h"

using Engine::Vector2;
using VantorTools::Menus::Utils::SafeArea;

namespace {

// A safe area stretched over a 946 x 2048 parent on the default 1080 x 1920 screen.
class SafeAreaTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        subscription = SafeArea::OnSafeAreaChanged.Add([this] { ++changes; });
    }
    void TearDown() override {
        // The callback list is static and the lambda captures this, so a subscription left in
        // place would call into a destroyed fixture.
        SafeArea::OnSafeAreaChanged.Remove(subscription);
        RuntimeFixture::TearDown();
    }

    SafeArea& Make(const std::string& name = "Safe") {
        Engine::SceneObject& parent = Engine::SceneObject::Create(name + "Parent");
        parent.UseTransform<Engine::RectTransform>().SetSizeDelta({946.0f, 2048.0f});
        Engine::SceneObject& object = Engine::SceneObject::Create(name, &parent.GetTransform());
        Engine::RectTransform& rect = object.UseTransform<Engine::RectTransform>();
        rect.Stretch();
        return object.AddComponent<SafeArea>();
    }
    static Engine::RectTransform& RectOf(SafeArea& area) { return *Engine::RectTransform::Of(&area.GetTransform()); }

    int changes = 0;
    Engine::CallbackList<>::Subscription subscription = 0;
};

TEST_F(SafeAreaTest, WithoutNotchOrBannerTheRectangleKeepsItsParentsSize) {
    SafeArea& area = Make();
    Steps(1);
    EXPECT_EQ(RectOf(area).OffsetMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(RectOf(area).SizeDelta(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(changes, 1);
}

TEST_F(SafeAreaTest, TheBannerRaisesTheBottomByItsHeightInParentUnits) {
    SafeArea& area = Make();
    SafeArea& ignoring = Make("Ignoring");
    ignoring.SetUsingAdsHeight(false);
    Steps(1);
    SafeArea::AdsHeightChanged(120.0f);
    Steps(1);
    // Screen pixels become parent units through the ratio of the heights: 120 * 2048 / 1920 = 128,
    // which leaves a rectangle 1920 high.
    const float raised = 120.0f * 2048.0f / 1920.0f;
    EXPECT_NEAR(RectOf(area).OffsetMin().y, raised, 1e-3f);
    // With stretched anchors the size delta is relative to the parent, so lifting the bottom by
    // 128 gives -128.
    EXPECT_NEAR(RectOf(area).SizeDelta().y, -raised, 1e-3f);
    EXPECT_NEAR(RectOf(area).Size().y, 2048.0f - raised, 1e-3f);
    EXPECT_EQ(RectOf(ignoring).OffsetMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(RectOf(ignoring).SizeDelta(), Vector2(0.0f, 0.0f));

    SafeArea::AdsHeightChanged(0.0f);
    Steps(1);
    EXPECT_EQ(RectOf(area).SizeDelta(), Vector2(0.0f, 0.0f));
}

TEST_F(SafeAreaTest, ANotchAtTheTopLowersOnlyTheTopEdge) {
    // The area ends at 1800 of 1920, so the notch takes 120 pixels, again 128 parent units.
    Engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 1800.0f});
    SafeArea& area = Make();
    Steps(1);
    const float notch = 120.0f * 2048.0f / 1920.0f;
    EXPECT_NEAR(RectOf(area).OffsetMin().y, 0.0f, 1e-3f);
    EXPECT_NEAR(RectOf(area).OffsetMax().y, -notch, 1e-3f);
    EXPECT_NEAR(RectOf(area).SizeDelta().y, -notch, 1e-3f);
}

TEST_F(SafeAreaTest, SeveralAnnouncementsInOneFrameRecomputeOncePerSafeArea) {
    Make("A");
    Make("B");
    Steps(1);
    // The first frame makes announcements of its own, which must not count below.
    changes = 0;
    SafeArea::AdsHeightChanged(50.0f);
    SafeArea::AdsHeightChanged(100.0f);
    SafeArea::AdsHeightChanged(150.0f);
    Steps(1);
    // Three heights were announced, but the two areas recompute once each, and the later frames
    // add nothing.
    EXPECT_EQ(changes, 2);
    Steps(3);
    EXPECT_EQ(changes, 2);
}

TEST_F(SafeAreaTest, OnlyEnabledSafeAreasAreListed) {
    SafeArea& area = Make();
    EXPECT_EQ(SafeArea::SafeAreas().size(), 1u);
    area.SetEnabled(false);
    EXPECT_TRUE(SafeArea::SafeAreas().empty());
    area.SetEnabled(true);
    EXPECT_EQ(SafeArea::SafeAreas().size(), 1u);
}

}  // namespace
