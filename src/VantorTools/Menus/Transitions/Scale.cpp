/*
 * Supplies a scaling as one channel without delay and registers the shared from-to fields.
 */
#include "VantorTools/Menus/Transitions/Scale.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::Menus::Transitions {

std::vector<Channel> Scale::Channels(const Body&) const {
    // Scales are used as given, so the body's size is not needed.
    return {Channel::LocalScale(0.0f, _duration, _curve, _from, _to)};
}

}  // namespace VantorTools::Menus::Transitions

ENGINE_REGISTER(VantorTools::Menus::Transitions::Scale) {
    type.Base<VantorTools::Menus::Transitions::Transition>();
    VantorTools::Menus::Transitions::Scale::DescribeFields(type);
}
