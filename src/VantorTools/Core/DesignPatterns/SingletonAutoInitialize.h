#pragma once
// SingletonAutoInitialize<T>: a component of which one instance exists from before the first scene to the
// end of the program. Every concrete class deriving from it joins a table when the program starts; before
// the first scene loads, OnBeforeSceneLoad gives each one a scene object of its own that survives scene
// loads. A class joins the table through its construction, which its type registration instantiates, so a
// registered class never needs a line of its own for it.
#include <type_traits>
#include <typeinfo>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"

namespace VantorTools::Core::DesignPatterns {

class SingletonAutoInitializeBase : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -1100;

    // Creates one instance of every class in the table, in the order the classes joined it. Runs once,
    // before the first scene loads.
    static void OnBeforeSceneLoad();

protected:
    using AddComponentTo = Engine::Component& (*)(Engine::SceneObject& host);
    static bool RegisterClass(const std::type_info& type, AddComponentTo add);
};

template <typename T>
class SingletonAutoInitialize : public SingletonAutoInitializeBase {
public:
    // The instance the creation step set, without searching or creating.
    static T* Instance() { return _instance.Get(); }

    void Awake() override { _instance = static_cast<T*>(this); }

protected:
    SingletonAutoInitialize() { static_cast<void>(&registered); }

private:
    static bool RegisterSelf() {
        if constexpr (std::is_abstract_v<T>) {
            return false;
        } else {
            return RegisterClass(
                typeid(T), [](Engine::SceneObject& host) -> Engine::Component& { return host.AddComponent<T>(); });
        }
    }

    static inline Engine::Ref<T> _instance;
    static inline const bool registered = RegisterSelf();
};

}  // namespace VantorTools::Core::DesignPatterns
