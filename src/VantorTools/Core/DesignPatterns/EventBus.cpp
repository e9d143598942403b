#include "VantorTools/Core/DesignPatterns/EventBus.h"

namespace VantorTools::Core::DesignPatterns {

EventBusHub& EventBus::Hub() {
    static EventBusHub eventBusHub;
    return eventBusHub;
}

}  // namespace VantorTools::Core::DesignPatterns
