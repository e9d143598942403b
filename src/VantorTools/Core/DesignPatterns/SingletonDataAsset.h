#pragma once
// SingletonDataAsset<T>: a data asset of which the program uses one instance, loaded from the resources
// before the first scene. The class names its resource in its body:
//
//   static constexpr SingletonDataAssetAttribute DataAssetAttribute{"BuildHelpersSetting"};
//
// A class without the attribute, or whose resource is missing, is skipped silently. Like the
// auto-initialised singletons, a class joins the start-up table through its construction.
#include <string_view>
#include <type_traits>

#include "engine/Assets/Asset.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Ref.h"

namespace VantorTools::Core::DesignPatterns {

class SingletonDataAssetAttribute {
public:
    constexpr explicit SingletonDataAssetAttribute(const char* resourceName) : filename(resourceName) {}
    constexpr std::string_view Filename() const { return filename; }

private:
    const char* filename;
};

class SingletonDataAssetBase : public Engine::Asset {
public:
    virtual void Initialize() {}

    // Loads the resource of every class in the table and initialises the ones that exist.
    static void OnBeforeSceneLoad();

protected:
    using LoadResource = void (*)();
    static bool RegisterClass(LoadResource load);
};

template <typename T>
class SingletonDataAsset : public SingletonDataAssetBase {
public:
    static T* Instance() { return instance.Get(); }

    void Initialize() override { instance = static_cast<T*>(this); }

protected:
    SingletonDataAsset() { static_cast<void>(&registered); }

private:
    static bool RegisterSelf() {
        if constexpr (std::is_abstract_v<T> || !requires { T::DataAssetAttribute; }) {
            return false;
        } else {
            return RegisterClass([] {
                if (T* asset = Engine::Resources::Load<T>(T::DataAssetAttribute.Filename())) asset->Initialize();
            });
        }
    }

    static inline Engine::Ref<T> instance;
    static inline const bool registered = RegisterSelf();
};

}  // namespace VantorTools::Core::DesignPatterns
