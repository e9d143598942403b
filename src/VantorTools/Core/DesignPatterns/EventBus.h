#pragma once
// The program-wide event bus: EventBus::Get<T>() is the one event object of event class T.
#include "VantorTools/Core/DesignPatterns/EventBusHub.h"

namespace VantorTools::Core::DesignPatterns {

class EventBus {
public:
    template <typename T>
    static T* Get() {
        return eventBusHub.Get<T>();
    }

    // Class-wide, as the design has it. Each runtime starts with an empty hub: a listener of the previous
    // runtime's objects must never be raised in the next.
    static EventBusHub& Hub() { return eventBusHub; }

private:
    static inline EventBusHub eventBusHub;
};

}  // namespace VantorTools::Core::DesignPatterns
