/*
 * Supplies a move as one channel without delay and registers the shared from-to fields.
 */
#include "VantorTools/Menus/Transitions/Move.h"

#include "VantorTools/Menus/Transitions/TransitionMath.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

std::vector<Channel> Move::Channels(const Body& body) const {
    // On a body 200 units wide, an x of -1 becomes -200. A resize during the run does not change
    // these ends.
    return {Channel::AnchoredPosition(0.0f, _duration, _curve, TransitionMath::InBodySizes(_from, body),
                                      TransitionMath::InBodySizes(_to, body))};
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Move) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    VantorTools::Menus::Transitions::Move::DescribeFields(type);
}
