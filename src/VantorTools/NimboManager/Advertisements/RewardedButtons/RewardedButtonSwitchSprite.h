#pragma once
// A rewarded button that swaps its icon with the availability of rewarded videos, spins the icon in steps
// while none is available, and can run a countdown ring.
#include "VantorTools/NimboManager/Advertisements/RewardedButtons/RewardedButton.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"

namespace VantorTools::NimboManager::Advertisements::RewardedButtons {

class RewardedButtonSwitchSprite final : public RewardedButton {
    ENGINE_REFLECTABLE();

public:
    enum class RotationDirections : std::int32_t { Right = 0, Left = 1 };

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Sprite> spriteVideoAvailable;
    Engine::Ref<Engine::Sprite> spriteVideoNotAvailable;
    bool rotateVideoNotAvailable = false;
    float rotateSpeed = 1.0f;  // seconds per turn
    int rotateStep = 8;        // steps per turn
    RotationDirections rotationDirection = RotationDirections::Right;
    Engine::Ref<Engine::Image> imageProgression;
    bool autoProgression = false;
    float autoProgressionDuration = 3.0f;

    bool IsShowingProgression() const { return showProgression; }
    bool IsSpinning() const { return rotateTweener.IsActive(); }

    void ShowProgression();
    void StartProgression(float duration);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The icon's rotation for a spin value: whole steps of 360 / rotateStep degrees, rounded down.
    static float SteppedAngle(float value, int rotateStep);

protected:
    void OnRewardedVideoAvailable() override;
    void OnRewardedVideoNotAvailable() override;

private:
    void SetRingVisible(bool visible);

    Engine::Tween rotateTweener;
    Engine::Tween progressionTween;
    bool showProgression = false;
};

}  // namespace VantorTools::NimboManager::Advertisements::RewardedButtons
