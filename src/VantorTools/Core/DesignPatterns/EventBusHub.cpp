/*
 * Registers event objects under their exact class and owns them; EventBusHub::Get comes here only
 * after its own lookup finds nothing.
 */
#include "VantorTools/Core/DesignPatterns/EventBusHub.h"

#include "VantorTools/Core/Helpers/TypeName.h"
#include "engine/Core/Log.h"

namespace VantorTools::Core::DesignPatterns {

BaseEventBusAction* EventBusHub::Bind(std::type_index eventBusActionType,
                                      const std::function<std::unique_ptr<BaseEventBusAction>()>& create) {
    if (auto it = eventBusActions.find(eventBusActionType); it != eventBusActions.end()) {
        const BaseEventBusAction& registered = *it->second;
        Engine::Log::Error("EventBusAction already registered for type " + Helpers::TypeName::Of(typeid(registered)));
        return it->second.get();
    }
    // The map holds unique_ptrs, so the returned pointer stays valid when later insertions rehash
    // it.
    return eventBusActions.emplace(eventBusActionType, create()).first->second.get();
}

}  // namespace VantorTools::Core::DesignPatterns
