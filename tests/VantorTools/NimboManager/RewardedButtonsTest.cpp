/*
 * Checks the rewarded button, with its offers, click callbacks, spinning icon and countdown ring,
 * and the yes/no pair whose "no" appears late. Objects are built inside a runtime batch and then
 * driven by stepping frames, at 60 a second. Availability comes from the simulated ad network, and
 * the button is expected to follow it without being told.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "VantorTools/NimboManager/Advertisements/RewardedButtons/ButtonYesNoRewarded.h"
#include "VantorTools/NimboManager/Advertisements/RewardedButtons/RewardedButtonSwitchSprite.h"
#include "engine/Core/Time.h"
#include "support/AdsFixture.h"

using namespace VantorTools::NimboManager::Advertisements::RewardedButtons;

namespace {

class RewardedButtonsTest : public Testing::AdsFixture {
protected:
    RewardedButtonSwitchSprite& SpawnButton(bool spin) {
        // The batch holds back the components' start until EndBatch. The first offer is made on
        // enabling and already needs the placement and references set below.
        runtime->BeginBatch();
        Engine::SceneObject& object = runtime->CreateObject("Rewarded");
        object.UseTransform<Engine::RectTransform>();
        auto& button = object.AddComponent<RewardedButtonSwitchSprite>();
        button.button = &object.AddComponent<Engine::Button>();
        Engine::SceneObject& icon = runtime->CreateObject("Icon", &object.GetTransform());
        icon.UseTransform<Engine::RectTransform>();
        button.image = &icon.AddComponent<Engine::Image>();
        button.rotateVideoNotAvailable = spin;
        button.rewardedPlacement = "Revive";
        runtime->EndBatch();
        return button;
    }
    float IconAngle(RewardedButtonSwitchSprite& b) { return b.image->GetTransform().LocalEulerAngles().z; }
};

TEST_F(RewardedButtonsTest, EveryEnablingIsAnOfferAndTheButtonFollowsAvailability) {
    SpawnAds();
    auto& button = SpawnButton(false);
    button.SetEnabled(false);
    button.SetEnabled(true);
    // Spawning enables the button once and the toggle above does so again. Two offers with two
    // events each make four.
    EXPECT_EQ(DesignEvents("AdsEstimation:Rewarded:"),
              (std::vector<std::string>{
                  "AdsEstimation:Rewarded:Propose", "AdsEstimation:Rewarded:Placement:Revive:Propose",
                  "AdsEstimation:Rewarded:Propose", "AdsEstimation:Rewarded:Placement:Revive:Propose"}));
    EXPECT_FALSE(button.button->IsInteractable());

    std::vector<std::string> heard;
    button.OnClickBeforeRewarded.AddListener([&] { heard.push_back("before"); });
    button.OnClickAfterRewarded.AddListener([&](bool r) { heard.push_back(r ? "rewarded" : "not rewarded"); });
    // Calls the handler directly, so it runs even though the button is not interactable.
    button.OnClick();
    EXPECT_EQ(heard, std::vector<std::string>{"before"}) << "no video: only the first list";

    UntilReady();
    EXPECT_TRUE(button.button->IsInteractable());
    clock.now += 100.0;
    button.OnClick();
    // Gives the simulated ad time to end, since the second list is called only with the answer.
    Steps(62);
    EXPECT_EQ(heard, (std::vector<std::string>{"before", "before", "rewarded"}));
}

TEST_F(RewardedButtonsTest, WithoutAVideoTheIconSpinsInEighthTurnsOnceASecond) {
    SpawnAds();
    // Set before the button is spawned, so that it starts without a video and spins at once.
    Testing::SimulatedAdNetwork::current->rewardedAvailable = false;
    auto& button = SpawnButton(true);
    ASSERT_TRUE(button.IsSpinning());
    std::set<int> angles;
    for (int frame = 0; frame < 60; ++frame) {
        Steps(1);
        const float angle = IconAngle(button);
        // Eight positions are 360 / 8 = 45 degrees apart, so the angle divided by 45 must be a
        // whole number in each frame.
        const float steps = angle / 45.0f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3) << "frame " << frame << ": " << angle;
        // Brings the angle into 0 to 359, so -45 and 315 count as one position whichever way the
        // icon turns.
        angles.insert((static_cast<int>(std::lround(angle)) % 360 + 360) % 360);
    }
    EXPECT_EQ(angles.size(), 8u) << "eight positions in one second";
    EXPECT_FLOAT_EQ(RewardedButtonSwitchSprite::SteppedAngle(89.9f, 8), 45.0f);
    // Steps round down, not towards zero: 89.9 falls to 45 and -10 falls to -45.
    EXPECT_FLOAT_EQ(RewardedButtonSwitchSprite::SteppedAngle(-10.0f, 8), -45.0f) << "turning left";

    Testing::SimulatedAdNetwork::current->rewardedAvailable = true;
    Steps(1);
    EXPECT_FALSE(button.IsSpinning());
    // The icon must come back upright and not stop at the angle it had reached.
    EXPECT_NEAR(IconAngle(button), 0.0f, 1e-4);
}

TEST_F(RewardedButtonsTest, TheCountdownRingEmptiesOverItsDuration) {
    SpawnAds();
    auto& button = SpawnButton(false);
    Engine::SceneObject& ring = runtime->CreateObject("Ring", &button.GetTransform());
    ring.UseTransform<Engine::RectTransform>();
    button.imageProgression = &ring.AddComponent<Engine::Image>();
    button.StartProgression(2.0f);
    EXPECT_TRUE(button.IsShowingProgression());
    // 60 frames are one of the two seconds, so half the ring is left.
    Steps(60);
    EXPECT_NEAR(button.imageProgression->FillAmount(), 0.5f, 0.02f);
    // Brings the total to 125 frames, past the 120 that the countdown needs.
    Steps(65);
    EXPECT_FLOAT_EQ(button.imageProgression->FillAmount(), 0.0f);
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsShowingProgression());
}

TEST_F(RewardedButtonsTest, TheNoButtonComesAfterOneSecondOfRealTimeEvenWhenTheGameIsPaused) {
    // Scaled time stands still from here on, so the button can only appear if its delay runs on
    // real time.
    Engine::Time::SetTimeScale(0.0f);
    runtime->BeginBatch();
    Engine::SceneObject& object = runtime->CreateObject("YesNo");
    auto& pair = object.AddComponent<ButtonYesNoRewarded>();
    pair.noButtonCanvasGroup = &runtime->CreateObject("No", &object.GetTransform()).AddComponent<Engine::CanvasGroup>();
    runtime->EndBatch();
    Engine::CanvasGroup& no = *pair.noButtonCanvasGroup;
    // 55 frames are about 0.92 s, just short of the delay; the next ten bring it to about 1.08 s.
    Steps(55);
    EXPECT_EQ(no.Alpha(), 0.0f);
    EXPECT_FALSE(no.Interactable());
    EXPECT_FALSE(no.BlocksRaycasts());
    Steps(10);
    EXPECT_TRUE(no.Interactable());
    EXPECT_TRUE(no.BlocksRaycasts());
    // Input is accepted before this point, while full opacity is expected only after these frames,
    // which leaves room for a fade.
    Steps(20);
    EXPECT_FLOAT_EQ(no.Alpha(), 1.0f);
    // The time scale is static and would otherwise stay at zero after this test.
    Engine::Time::SetTimeScale(1.0f);

    int noes = 0;
    pair.OnNo.AddListener([&] { ++noes; });
    pair.OnClickNo();
    EXPECT_EQ(noes, 1);
}

}  // namespace
