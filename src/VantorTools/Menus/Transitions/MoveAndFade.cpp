/*
 * Combines the shared fade channel with a position channel, and registers the property struct and
 * the transition that holds it.
 */
#include "VantorTools/Menus/Transitions/MoveAndFade.h"

#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

std::vector<Channel> MoveAndFade::Channels(const Body& body) const {
    const MoveFadeProperties& p = _properties;
    // The halves write different properties, so their order does not matter. With the defaults
    // both run from 0 to 0.25 s; a MoveDelay of 0.25 starts the move as the fade ends, and the run
    // lasts 0.5 s.
    return {p.FadeChannel(), Channel::AnchoredPosition(p.MoveDelay, p.MoveDuration, p.MoveCurve,
                                                       TransitionMath::InBodySizes(p.FromPosition, body),
                                                       TransitionMath::InBodySizes(p.ToPosition, body))};
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::MoveAndFade::MoveFadeProperties) {
    using P = VantorTools::Menus::Transitions::MoveAndFade::MoveFadeProperties;
    type.Base<VantorTools::Menus::Transitions::FadeProperties>();
    type.Field("MoveDelay", &P::MoveDelay).Attr("Header", "Move");
    type.Field("MoveDuration", &P::MoveDuration);
    type.Field("MoveCurve", &P::MoveCurve);
    type.Field("FromPosition", &P::FromPosition);
    type.Field("ToPosition", &P::ToPosition);
}

ENGINE_REGISTER(VantorTools::Menus::Transitions::MoveAndFade) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    // The registered name differs from the member, which the template calls `_properties` for each
    // fading kind.
    type.Field("_moveFadeProperties", &VantorTools::Menus::Transitions::MoveAndFade::_properties);
}
