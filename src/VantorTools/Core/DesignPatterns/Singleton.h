#pragma once
// Singleton<T>: a component class with one registered instance per class, reached through T::Instance().
// The class's SingletonSettings (SingletonAttribute.h) say whether the instance survives scene loads, what a
// second instance does, whether one is created on demand and what a destruction removes.
//
//   class GameManager final : public Singleton<GameManager> {
//   public:
//       static constexpr SingletonAttribute SingletonSettings{...};
//   };
//
// A subclass that adds its own creation or destruction work calls Singleton<T>::Awake() / OnDestroy() first.
#include <typeinfo>

#include "VantorTools/Core/DesignPatterns/DeferredDestroy.h"
#include "VantorTools/Core/DesignPatterns/SingletonAttribute.h"
#include "VantorTools/Core/Helpers/TypeName.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Core/SceneObject.h"

namespace VantorTools::Core::DesignPatterns {

template <typename T>
class Singleton : public Engine::Component {
public:
    // Singletons run their creation step before ordinary components.
    static constexpr int ExecutionOrder = -1000;

    // The registered instance. When none is registered the registration steps run first (a search, then
    // a creation when the settings allow it); the result may still be none.
    static T* Instance() {
        if (T* registered = _instance.Get()) return registered;
        Register(nullptr, nullptr, false);
        return _instance.Get();
    }

    // The registration steps with `instance` as the newcomer and creation forced; a created instance goes
    // on `host` when one is given.
    static void Instantiate(T* instance, Engine::SceneObject* host) { Register(instance, host, true); }

    // Destroys the registered instance (its scene object, or the component alone). The registry is cleared
    // by the instance's destruction step, not here.
    static void Uninstantiate(bool destroySceneObject) {
        T* registered = _instance.Get();
        if (!registered) return;
        if (destroySceneObject) {
            DeferredDestroy::Destroy(registered->Owner());
        } else {
            DeferredDestroy::Destroy(*registered);
        }
    }

    void Awake() override {
        if (_instance.Get() != this) Register(static_cast<T*>(this), nullptr, false);
    }

    void OnDestroy() override {
        if (_instance.Get() != this) return;
        OnUninstantiate();
        _instance.Reset();
    }

    void OnApplicationQuit() override {
        static_cast<void>(quitFlagResetsWithEachRuntime);
        onApplicationQuit = true;
    }

protected:
    Singleton() = default;

    virtual void OnInstantiate() {}
    // Called when the registered instance is destroyed.
    virtual void OnUninstantiate() {}

private:
    using Settings = SingletonAttribute;

    static void DestroyNewcomer(T& newcomer) {
        if (SingletonAttributeOf<T>().Destroy() == Settings::DestroyMode::SceneObject) {
            DeferredDestroy::Destroy(newcomer.Owner());
        } else {
            DeferredDestroy::Destroy(newcomer);
        }
    }

    static void Register(T* newcomer, Engine::SceneObject* host, bool forceCreate) {
        static_cast<void>(quitFlagResetsWithEachRuntime);
        if (onApplicationQuit) return;
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        if (!runtime) return;
        constexpr Settings settings = SingletonAttributeOf<T>();
        if (T* registered = _instance.Get()) {
            if (settings.MultipleInstance() == Settings::MultipleInstanceMode::Ignore) {
                if (newcomer && newcomer != registered) DestroyNewcomer(*newcomer);
                return;
            }
            Uninstantiate(settings.Destroy() == Settings::DestroyMode::SceneObject);
        }
        // Inside a frame this search can still find a replaced instance whose destruction is pending; its
        // destruction step then clears the registry and the next access resolves again.
        _instance = runtime->FindObjectOfType<T>();
        if (!_instance.Get() && (forceCreate || settings.AutoCreate() == Settings::AutoCreateMode::Enable)) {
            Engine::SceneObject& target = host ? *host : runtime->CreateObject(Helpers::TypeName::Of<T>());
            // The newcomer's own creation step runs inside AddComponent and finds itself.
            T& created = target.template AddComponent<T>();
            if (!_instance.Get()) _instance = &created;
        }
        if (settings.DontDestroyOnLoad() == Settings::DontDestroyOnLoadMode::Enable) {
            if (T* registered = _instance.Get()) Engine::DontDestroyOnLoad(registered->Owner());
        }
    }

    static inline Engine::Ref<T> _instance;
    // A quit ends the runtime, not the class: the next runtime registers instances again. Naming the
    // registration where the flag is used makes each class register it.
    static inline bool onApplicationQuit = false;
    static inline const bool quitFlagResetsWithEachRuntime = Engine::RuntimeInitialize::Register(
        Engine::InitializePhase::RuntimeStart, 0, [] { onApplicationQuit = false; });
};

}  // namespace VantorTools::Core::DesignPatterns
