#pragma once
// The per-class settings of a Singleton<T>. A class places them in its body:
//
//   static constexpr SingletonAttribute SingletonSettings{SingletonAttribute::DontDestroyOnLoadMode::Enable,
//                                                         SingletonAttribute::MultipleInstanceMode::Replace};
//
// A class without them behaves exactly as one with all four defaults.
#include <cstdint>

namespace VantorTools::Core::DesignPatterns {

class SingletonAttribute {
public:
    // Enable: the registered instance's scene object survives scene loads.
    enum class DontDestroyOnLoadMode : std::int32_t { Enable = 0, Disable = 1 };
    // When a second instance registers while one is alive: Replace destroys the old one, Ignore the newcomer.
    enum class MultipleInstanceMode : std::int32_t { Replace = 0, Ignore = 1 };
    // Enable: when no instance exists on access, a new scene object is created to hold one.
    enum class AutoCreateMode : std::int32_t { Enable = 0, Disable = 1 };
    // What a destruction removes: the component alone, or its whole scene object.
    enum class DestroyMode : std::int32_t { Component = 0, SceneObject = 1 };

    constexpr SingletonAttribute(DontDestroyOnLoadMode dontDestroyOnLoadMode = DontDestroyOnLoadMode::Enable,
                                 MultipleInstanceMode multipleInstanceMode = MultipleInstanceMode::Ignore,
                                 AutoCreateMode autoCreateMode = AutoCreateMode::Enable,
                                 DestroyMode destroyMode = DestroyMode::Component)
        : dontDestroyOnLoad(dontDestroyOnLoadMode),
          multipleInstance(multipleInstanceMode),
          autoCreate(autoCreateMode),
          destroy(destroyMode) {}

    constexpr DontDestroyOnLoadMode DontDestroyOnLoad() const { return dontDestroyOnLoad; }
    constexpr MultipleInstanceMode MultipleInstance() const { return multipleInstance; }
    constexpr AutoCreateMode AutoCreate() const { return autoCreate; }
    constexpr DestroyMode Destroy() const { return destroy; }

private:
    DontDestroyOnLoadMode dontDestroyOnLoad;
    MultipleInstanceMode multipleInstance;
    AutoCreateMode autoCreate;
    DestroyMode destroy;
};

// The settings of class T: its SingletonSettings, or the defaults.
template <typename T>
constexpr SingletonAttribute SingletonAttributeOf() {
    if constexpr (requires { T::SingletonSettings; }) {
        return T::SingletonSettings;
    } else {
        return SingletonAttribute{};
    }
}

}  // namespace VantorTools::Core::DesignPatterns
