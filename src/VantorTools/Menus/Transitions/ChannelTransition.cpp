/*
 * Turns the channels a kind supplies into a run or an instant state, building them anew on each
 * call.
 */
#include "VantorTools/Menus/Transitions/ChannelTransition.h"

#include <utility>

namespace VantorTools::Menus::Transitions {

void ChannelTransition::Play(Menu& menu, Action callback) {
    Body* body = BodyOf(menu);
    MenuManager* manager = ManagerOf(menu);
    // Channels needs a body to read, so a missing one gives an empty list.
    Channel::Play(menu, body, manager, body ? Channels(*body) : std::vector<Channel>{}, std::move(callback));
}

void ChannelTransition::SetToFrom(Menu& menu) {
    // Stopped first, because a run still going would overwrite this state on its next frame.
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        for (const Channel& channel : Channels(*body)) channel.setStart(*body);
    }
}

void ChannelTransition::SetToTo(Menu& menu) {
    StopRunning(menu);
    if (Body* body = BodyOf(menu)) {
        for (const Channel& channel : Channels(*body)) channel.setEnd(*body);
    }
}

}  // namespace VantorTools::Menus::Transitions
