#pragma once
// Something that produces input for the input service: a script player, the scripted source of tests and
// the autoplay bot, a window. The service asks each source in turn at the start of every input phase.
#include <cstdint>

#include "engine/Input/PointerEventQueue.h"

namespace Engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // `frame` is the runtime's frame number (Time::FrameCount()) of the frame whose touch list is being fixed.
    virtual void Produce(std::uint64_t frame, PointerEventQueue& queue) = 0;
};

}  // namespace Engine
