#pragma once
// A yes/no pair around a rewarded video whose "no" shows up only after a delay of real time, so that the
// player sees the offer first (also while the game is paused).
#include "VantorTools/NimboManager/Advertisements/RewardedButtons/RewardedButton.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/CanvasGroup.h"

namespace VantorTools::NimboManager::Advertisements::RewardedButtons {

class ButtonYesNoRewarded final : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    static constexpr float kNoButtonFade = 0.25f;

    Engine::Ref<Engine::CanvasGroup> noButtonCanvasGroup;
    float noButtonDelay = 1.0f;
    Engine::ListenerList<> OnNo;
    Engine::ListenerList<> OnYesBeforeRewarded;
    ClickAfterRewardedEvent OnYesAfterRewarded;

    void OnClickNo();
    void OnClickYesBeforeRewarded();
    void OnClickYesAfterRewarded(bool rewarded);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tween noButtonReveal;  // the delay
    Engine::Tween noButtonFade;
};

}  // namespace VantorTools::NimboManager::Advertisements::RewardedButtons
