#pragma once
// The registry behind the event bus: one event object per event class, made on first request.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "VantorTools/Core/DesignPatterns/EventBusAction.h"

namespace VantorTools::Core::DesignPatterns {

class EventBusHub {
public:
    // The event object of T, registered first when there is none.
    template <typename T>
    T* Get() {
        if (auto it = eventBusActions.find(typeid(T)); it != eventBusActions.end())
            return static_cast<T*>(it->second.get());
        return Bind<T>();
    }

    template <typename T>
    T* Bind() {
        static_assert(std::is_base_of_v<BaseEventBusAction, T> && std::is_default_constructible_v<T>,
                      "an event derives from EventBusAction and has a public constructor without arguments");
        return static_cast<T*>(Bind(typeid(T), [] { return std::unique_ptr<BaseEventBusAction>(new T()); }));
    }

    // Registers a new object of the class made by `create`; a class already registered is an error, and
    // the object registered first is returned.
    BaseEventBusAction* Bind(std::type_index eventBusActionType,
                             const std::function<std::unique_ptr<BaseEventBusAction>()>& create);

private:
    std::unordered_map<std::type_index, std::unique_ptr<BaseEventBusAction>> eventBusActions;
};

}  // namespace VantorTools::Core::DesignPatterns
