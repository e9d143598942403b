#pragma once
// What both skins share: the parts they are drawn with, the fade of the whole skin while touched, and the sizes
// of the travel circle in canvas units. A skin adds how it sizes its parts and where it puts them.
#include "VantorTools/VirtualJoysticks/Skin.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace VantorTools::VirtualJoysticks::Skins {

class SkinDisplay : public Skin {
public:
    float stickFactorRadius = 0.5f;  // knob size as a fraction of the travel diameter
    Engine::Ref<Engine::CanvasGroup> mainCanvasGroup;
    Engine::Ref<Engine::RectTransform> rootRectTransfrom;
    Engine::Ref<Engine::RectTransform> centerRectTransfrom;
    Engine::Ref<Engine::RectTransform> stickRectTransfrom;
    Engine::Sequence displaySequence;
    float displayAnimationDuration = 0.1f;

    void OnInitialize() override;
    void OnDown() override;
    void OnUp() override;
    void OnDeactivate() override;
    Engine::RectTransform* InitialPosition() override;
    void OnDestroy() override;

protected:
    SkinDisplay() = default;

    // Kills the running fade, then fades the skin to `alpha` over the display duration.
    void Fade(float alpha);
    // Sets the alpha at once, killing the running fade.
    void SetAlpha(float alpha);

    // The travel diameter in canvas units and the knob size, rounded half to even.
    struct Sizes {
        float travel = 0.0f;
        float knob = 0.0f;
    };
    Sizes Measure(const VirtualJoystick& joystick) const;
    // Default and Follow sticks are shown only while touched.
    static bool ShownOnlyWhileTouched(const VirtualJoystick& joystick);
    static void SetSquareSize(const Engine::Ref<Engine::RectTransform>& rect, float size);
};

}  // namespace VantorTools::VirtualJoysticks::Skins
