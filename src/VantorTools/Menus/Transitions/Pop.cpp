/*
 * Combines the shared fade channel with a local scale channel, and registers the property struct
 * and the transition that holds it.
 */
#include "VantorTools/Menus/Transitions/Pop.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

std::vector<Channel> Pop::Channels(const Body&) const {
    const PopProperties& p = _properties;
    // The scale is not clamped: with the default ends, a curve value of 1.1 gives a scale of 1.1
    // before it settles at 1.
    return {p.FadeChannel(), Channel::LocalScale(p.ScaleDelay, p.ScaleDuration, p.ScaleCurve, p.FromScale, p.ToScale)};
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Pop::PopProperties) {
    using P = VantorTools::Menus::Transitions::Pop::PopProperties;
    type.Base<VantorTools::Menus::Transitions::FadeProperties>();
    type.Field("ScaleDelay", &P::ScaleDelay).Attr("Header", "Scale");
    type.Field("ScaleDuration", &P::ScaleDuration);
    type.Field("ScaleCurve", &P::ScaleCurve);
    type.Field("FromScale", &P::FromScale);
    type.Field("ToScale", &P::ToScale);
}

ENGINE_REGISTER(VantorTools::Menus::Transitions::Pop) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    // Registered under its own name, though the member is the template's `_properties`.
    type.Field("_popProperties", &VantorTools::Menus::Transitions::Pop::_properties);
}
