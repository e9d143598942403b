#pragma once
// Assets by name. The folder layout under the assets root:
//   data/<Name>.asset.json       data assets referenced by scenes and other assets
//   resources/<Name>.asset.json  data assets that code loads by name (Resources)
//   prefabs/<Name>.prefab.json   object trees to instantiate
//   scenes/<Name>.scene.json     scenes, listed with their build indices in build_scenes.json
// A data asset file is {"type": "<registered class>", "fields": {...}}. Loaded originals are shared and
// live until Unload or until the runtime that loaded them ends; deep copies are the caller's. The root
// and the cache belong to the current runtime.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Json.h"

namespace Engine {

class Prefab;

class AssetDatabase {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();
    static std::string PathOf(std::string_view folder, std::string_view name, std::string_view extension);

    // Any asset by name: data first, then resources, then prefabs. None (and one error) when missing.
    static Object* Find(std::string_view name);
    static Asset* LoadData(std::string_view name);
    static Asset* LoadResource(std::string_view name);
    static Prefab* LoadPrefab(std::string_view name);

    template <typename T>
    static T* Load(std::string_view name) {
        return dynamic_cast<T*>(Find(name));
    }

    // A deep copy through the type registry (references to other assets still point at the originals).
    template <typename T>
    static std::unique_ptr<T> Copy(const T& original) {
        return std::unique_ptr<T>(static_cast<T*>(CopyObject(original).release()));
    }
    static std::unique_ptr<Object> CopyObject(const Object& original);

    // Reads one data asset file into a new object (no cache); errors name the file and the place.
    static std::unique_ptr<Asset> ReadAssetFile(const std::string& path, std::string_view name);

    // The name of a loaded original (none for copies and other objects).
    static std::optional<std::string> NameOf(const Object& asset);

    // Forgets every loaded original (tests; handles to them read as none afterwards), and the unreadable files.
    static void UnloadAll();

    // Files that exist but could not be read as what they should be (malformed JSON, a data asset without
    // its type, a scene without objects), one message each naming the file and the place, in the order
    // met. The player stops on the first: a game missing a piece it needs must not play on without it.
    static const std::vector<std::string>& UnreadableFiles();
    // Logs the message as an error and adds it to UnreadableFiles.
    static void ReportUnreadable(std::string message);

private:
    static Object* Cached(std::string_view name);
    static Object* Store(std::string name, std::unique_ptr<Object> object);
};

// Data assets that code loads by name.
class Resources {
public:
    template <typename T>
    static T* Load(std::string_view name) {
        return dynamic_cast<T*>(AssetDatabase::LoadResource(name));
    }
};

}  // namespace Engine
