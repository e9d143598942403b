#pragma once
// A button that plays a rewarded video for its placement. While enabled it follows the availability of
// rewarded videos, and each time it is enabled it counts as an offer of one.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::NimboManager::Advertisements::RewardedButtons {

// Raised with true when the reward was earned.
using ClickAfterRewardedEvent = Engine::ListenerList<bool>;

class RewardedButton : public Engine::Component {
    ENGINE_REFLECTABLE();

public:
    std::string rewardedPlacement = "Undefined";
    Engine::ListenerList<> OnClickBeforeRewarded;
    ClickAfterRewardedEvent OnClickAfterRewarded;

    // The button's click.
    virtual void OnClick();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnRewardedVideoAvailable() = 0;
    virtual void OnRewardedVideoNotAvailable() = 0;

private:
    bool subscribed = false;
};

}  // namespace VantorTools::NimboManager::Advertisements::RewardedButtons
