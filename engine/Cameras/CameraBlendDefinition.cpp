/*
 * Maps progress through a blend to the weight of the incoming camera. Duration reduces the
 * configured time to a finite, non-negative length, and Weight sends the built-in styles to
 * BlendStyleWeight and samples the curve for Custom. A missing curve or a non-finite curve value
 * gives weight 1, so the incoming camera is shown in full.
 */
#include "engine/Cameras/CameraBlendDefinition.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflection/Registration.h"

namespace Engine {

// The eased styles are cubic Hermite segments from 0 to 1, told apart by their end slopes:
// EaseInOut (0, 0), EaseIn (0, 1), EaseOut (1, 0); the hard ones are cubes, slow then abrupt or the reverse.
float BlendStyleWeight(BlendStyle style, float t) {
    // The negated test also turns NaN into 0, which the std::min below would let through.
    if (!(t > 0.0f)) t = 0.0f;
    t = std::min(t, 1.0f);
    switch (style) {
        // At t = 0.5 the first five styles give 0.5, 0.375, 0.625, 0.125 and 0.875, in the order
        // of these cases.
        case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn: return t * t * (2.0f - t);
        case BlendStyle::EaseOut: return t * (1.0f + t - t * t);
        case BlendStyle::HardIn: return t * t * t;
        case BlendStyle::HardOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case BlendStyle::Linear: return t;
        case BlendStyle::Cut:
        case BlendStyle::Custom: break;
    }
    return 1.0f;
}

float CameraBlendDefinition::Duration() const {
    if (style == BlendStyle::Cut || !(time > 0.0f) || !std::isfinite(time)) return 0.0f;
    return time;
}

bool CameraBlendDefinition::IsPlayable() const {
    const int value = static_cast<int>(style);
    // The enum can hold a number outside its list, so the range is tested against its first and
    // last values; a style added after Custom would be refused here.
    if (value < static_cast<int>(BlendStyle::Cut) || value > static_cast<int>(BlendStyle::Custom)) return false;
    return style != BlendStyle::Custom || customCurve.HasKeys();
}

float CameraBlendDefinition::Weight(float t) const {
    if (style != BlendStyle::Custom) return BlendStyleWeight(style, t);
    if (!customCurve.HasKeys()) return 1.0f;
    if (!(t > 0.0f)) t = 0.0f;
    const float weight = customCurve.Evaluate(std::min(t, 1.0f));
    return std::isfinite(weight) ? weight : 1.0f;
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::BlendStyle, {"Cut", 0}, {"EaseInOut", 1}, {"EaseIn", 2}, {"EaseOut", 3}, {"HardIn", 4},
                     {"HardOut", 5}, {"Linear", 6}, {"Custom", 7})

ENGINE_REGISTER(Engine::CameraBlendDefinition) {
    type.Field("style", &Engine::CameraBlendDefinition::style);
    type.Field("time", &Engine::CameraBlendDefinition::time);
    type.Field("customCurve", &Engine::CameraBlendDefinition::customCurve);
}
