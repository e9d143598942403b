/*
 * Tests a fade whose hidden alpha is 0.2 and shown alpha 0.9, with and without a tween, and the
 * switching of its canvas group's input. SetUp adds the group inside the spawn batch, so the
 * fade's creation step already finds it.
 */
#include <gtest/gtest.h>

#include "TweenAnimations/DOFade.h"
#include "TweenAnimationsFixture.h"
#include "engine/UI/CanvasGroup.h"

namespace {

using TweenAnimations::DOFade;

class DOFadeTest : public Testing::TweenAnimationsFixture {
protected:
    void SetUp() override {
        TweenAnimationsFixture::SetUp();
        fade = &Spawn<DOFade>("Panel", [this](DOFade& f) {
            group = &f.Owner().AddComponent<Engine::CanvasGroup>();
            f.startAlpha = 0.2f;
            f.endAlpha = 0.9f;
            f.duration = 0.5f;
        });
    }
    DOFade* fade = nullptr;
    Engine::CanvasGroup* group = nullptr;
};

TEST_F(DOFadeTest, DisplayWithoutFadeSetsTheAlphaAtOnceAndMakesNoTween) {
    // 0.5 is neither end value, so a call that does nothing and a tween that first jumps to an end
    // both fail the checks.
    group->SetAlpha(0.5f);
    EXPECT_FALSE(fade->Display(true, false).IsActive());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.9f);
    EXPECT_FALSE(fade->Display(false, false).IsActive());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
}

TEST_F(DOFadeTest, DisplayWithFadeTweensFromWhereTheAlphaIs) {
    group->SetAlpha(0.5f);
    const Engine::Tween hide = fade->Display(false, true);
    ASSERT_TRUE(hide.IsActive());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f) << "no jump to a start value";
    // 0.6 s passes the 0.5 s duration by two frames of 0.05 s.
    Advance(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    fade->Display(true, true);
    Advance(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.9f);
}

TEST_F(DOFadeTest, UpdateCanvasGroupSwitchesInputBothWays) {
    fade->UpdateCanvasGroup(false);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    fade->UpdateCanvasGroup(true);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
}

}  // namespace
