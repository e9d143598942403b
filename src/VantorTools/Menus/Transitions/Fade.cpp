/*
 * Supplies a fade as a single alpha channel without delay and registers its fields.
 */
#include "VantorTools/Menus/Transitions/Fade.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

std::vector<Channel> Fade::Channels(const Body&) const {
    return {Channel::Alpha(0.0f, _duration, _curve, _fromAlpha, _toAlpha)};
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Fade) {
    using F = VantorTools::Menus::Transitions::Fade;
    // The base named is Transition; the ChannelTransition in between has no fields to register.
    type.Base<VantorTools::Menus::Transitions::Transition>();
    type.Field("_duration", &F::_duration);
    type.Field("_fromAlpha", &F::_fromAlpha);
    type.Field("_toAlpha", &F::_toAlpha);
    type.Field("_curve", &F::_curve);
}
