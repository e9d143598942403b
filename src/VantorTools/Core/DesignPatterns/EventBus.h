#pragma once
// The program-wide event bus: EventBus::Get<T>() is the one event object of event class T.
#include "VantorTools/Core/DesignPatterns/EventBusHub.h"

namespace VantorTools::Core::DesignPatterns {

class EventBus {
public:
    template <typename T>
    static T* Get() {
        return Hub().Get<T>();
    }

    // Made when the bus is first used; lives for the whole program.
    static EventBusHub& Hub();
};

}  // namespace VantorTools::Core::DesignPatterns
