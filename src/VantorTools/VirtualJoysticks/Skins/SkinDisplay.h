#pragma once
// What both skins share: the fade of the whole skin and the sizes of the travel circle in canvas units.
#include "engine/Core/Ref.h"
#include "engine/Tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace VantorTools::VirtualJoysticks {
class VirtualJoystick;
}

namespace VantorTools::VirtualJoysticks::Skins {

class SkinDisplay {
public:
    // Kills the running fade, then fades `group` to `alpha` over `duration` seconds.
    static void Fade(Engine::Sequence& displaySequence, const Engine::Ref<Engine::CanvasGroup>& group, float alpha,
                     float duration);
    // Sets the alpha at once, killing the running fade.
    static void SetAlpha(Engine::Sequence& displaySequence, const Engine::Ref<Engine::CanvasGroup>& group, float alpha);

    // The travel diameter in canvas units (a) and the knob size (b), rounded half to even.
    struct Sizes {
        float travel = 0.0f;
        float knob = 0.0f;
    };
    static Sizes Measure(const VirtualJoystick& joystick, const Engine::RectTransform* base, float stickFactorRadius);
    // Default and Follow sticks are shown only while touched.
    static bool ShownOnlyWhileTouched(const VirtualJoystick& joystick);
    static void SetSquareSize(const Engine::Ref<Engine::RectTransform>& rect, float size);
};

}  // namespace VantorTools::VirtualJoysticks::Skins
