#pragma once
// A transition that writes properties of the body over real time, one channel each. Playing it and putting the
// body in its start or end state are the same for every such kind; a kind only says which channels it has.
#include <vector>

#include "VantorTools/Menus/Transitions/Channel.h"
#include "VantorTools/Menus/Transitions/Transition.h"

namespace VantorTools::Menus::Transitions {

class ChannelTransition : public Transition {
public:
    void Play(Menu& menu, Action callback) final;
    void SetToFrom(Menu& menu) final;
    void SetToTo(Menu& menu) final;

protected:
    // The channels for this body; a size-relative value is read from the body's size at the time of the call.
    virtual std::vector<Channel> Channels(const Body& body) const = 0;
};

}  // namespace VantorTools::Menus::Transitions
