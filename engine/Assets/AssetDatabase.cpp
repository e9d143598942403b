/*
 * Loads assets by name and keeps one shared original per file, in a cache that belongs to the
 * current runtime. A load builds the path, looks in the cache, then reads the file and stores the
 * result. References inside a data asset go through ResolveAssetReference back into Find, so one
 * load can pull in others recursively, and a list of the files being read stops cycles. Files that
 * exist but can't be read are logged and remembered.
 */
#include "engine/Assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include "engine/Assets/AssetReference.h"
#include "engine/Assets/Prefab.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/TypeRegistry.h"

namespace Engine {

namespace {
struct DatabaseState final : RuntimeService {
    std::string root = "assets";
    std::unordered_map<std::string, std::unique_ptr<Object>> byPath;
    std::unordered_map<const Object*, std::string> names;
    std::vector<std::string> unreadable;
    std::vector<std::string> reading;  // asset files being read, outermost first
};

DatabaseState& State() { return Runtime::Current().Service<DatabaseState>(); }

// The error_code overload reports failure without throwing, so a path that can't be examined
// counts as missing.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
}  // namespace

void AssetDatabase::SetRoot(std::string root) { State().root = std::move(root); }
const std::string& AssetDatabase::Root() { return State().root; }

// With the root "assets", the folder "data", the name "Main" and the extension ".asset.json" this
// gives "assets/data/Main.asset.json". The loaders also use the result as the cache key.
std::string AssetDatabase::PathOf(std::string_view folder, std::string_view name, std::string_view extension) {
    std::string path = State().root;
    path += '/';
    path += folder;
    path += '/';
    path += name;
    path += extension;
    return path;
}

std::unique_ptr<Asset> AssetDatabase::ReadAssetFile(const std::string& path, std::string_view name) {
    // An asset whose fields refer back to it (itself, or through others) would be read again and again.
    auto& reading = State().reading;
    // The cache can't break a cycle, because an asset is stored only after its read has finished.
    // If A refers to B and B to A, the list holds A and B when A comes up again, and that inner
    // read returns null.
    ENGINE_FAIL_IF(std::find(reading.begin(), reading.end(), path) != reading.end(), LogTags::Assets,
                   path + ": the asset refers back to itself while it is read (a cycle of asset references)", nullptr);
    reading.push_back(path);
    // Takes the path off the list on every return, the early ones included; a path left behind
    // would make the next read of the file look like a cycle.
    struct Done {
        std::vector<std::string>& list;
        ~Done() { list.pop_back(); }
    } done{reading};
    JsonError error;
    auto document = ReadJsonFile(path, &error);
    if (!document) {
        ReportUnreadable(error.message);
        return nullptr;
    }
    if (!document->is_object() || !document->contains("type") || !(*document)["type"].is_string()) {
        ReportUnreadable(path + ": an asset file needs a \"type\"");
        return nullptr;
    }
    const std::string type = (*document)["type"].get<std::string>();
    std::unique_ptr<Object> object = TypeRegistry::Instance().Create(type);
    auto* asset = dynamic_cast<Asset*>(object.get());
    if (!asset) {
        ReportUnreadable(path + ": '" + type + "' is not a registered data asset type");
        return nullptr;
    }
    // Ownership moves from the Object pointer to the Asset pointer; without the release both would
    // delete the object. When the cast fails, object still owns it and frees it.
    object.release();
    std::unique_ptr<Asset> result(asset);
    result->SetName(std::string(name));
    if (document->contains("fields")) {
        DeserializeContext context;
        context.fileName = path;
        context.warnUnknownFields = true;
        context.resolveReference = [](const Json& reference, std::string& message) {
            return ResolveAssetReference(reference, message);
        };
        TypeRegistry::Instance().ReadObject(*result, (*document)["fields"], context, JsonPath("fields"));
        // Field errors are logged, but the asset is still returned and its file isn't added to the
        // unreadable ones.
        for (const std::string& message : context.errors) LogTags::Assets.Error(message);
    }
    return result;
}

Object* AssetDatabase::Cached(std::string_view path) {
    auto& byPath = State().byPath;
    auto it = byPath.find(std::string(path));
    return it == byPath.end() ? nullptr : it->second.get();
}

// Takes ownership and returns a plain pointer to the cached object. The name is copied here, so
// SetName has to come before Store.
Object* AssetDatabase::Store(std::string path, std::unique_ptr<Object> object) {
    Object* raw = object.get();
    State().names[raw] = raw->Name();
    State().byPath[std::move(path)] = std::move(object);
    return raw;
}

Asset* AssetDatabase::LoadData(std::string_view name) {
    const std::string path = PathOf("data", name, ".asset.json");
    if (Object* cached = Cached(path)) return dynamic_cast<Asset*>(cached);
    // A missing file gives null without a report, which lets Find go on to the next folder.
    if (!Exists(path)) return nullptr;
    auto asset = ReadAssetFile(path, name);
    return asset ? static_cast<Asset*>(Store(path, std::move(asset))) : nullptr;
}

Asset* AssetDatabase::LoadResource(std::string_view name) {
    const std::string path = PathOf("resources", name, ".asset.json");
    if (Object* cached = Cached(path)) return dynamic_cast<Asset*>(cached);
    if (!Exists(path)) return nullptr;
    auto asset = ReadAssetFile(path, name);
    return asset ? static_cast<Asset*>(Store(path, std::move(asset))) : nullptr;
}

Prefab* AssetDatabase::LoadPrefab(std::string_view name) {
    const std::string path = PathOf("prefabs", name, ".prefab.json");
    if (Object* cached = Cached(path)) return dynamic_cast<Prefab*>(cached);
    if (!Exists(path)) return nullptr;
    JsonError error;
    auto document = ReadJsonFile(path, &error);
    if (!document) {
        ReportUnreadable(error.message);
        return nullptr;
    }
    // The document is handed over as parsed; its contents aren't checked here.
    auto prefab = std::make_unique<Prefab>(path, std::move(*document));
    prefab->SetName(std::string(name));
    return static_cast<Prefab*>(Store(path, std::move(prefab)));
}

Object* AssetDatabase::Find(std::string_view name) {
    if (Object* data = LoadData(name)) return data;
    if (Object* resource = LoadResource(name)) return resource;
    return LoadPrefab(name);
}

std::unique_ptr<Object> AssetDatabase::CopyObject(const Object& original) {
    return TypeRegistry::Instance().Clone(original);
}

std::optional<std::string> AssetDatabase::NameOf(const Object& asset) {
    auto& names = State().names;
    auto it = names.find(&asset);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

void AssetDatabase::UnloadAll() {
    // Destroys the originals, so plain pointers from earlier loads must not be used again. The
    // names go too, since a new object could get an old address. The root stays.
    State().byPath.clear();
    State().names.clear();
    State().unreadable.clear();
}

const std::vector<std::string>& AssetDatabase::UnreadableFiles() { return State().unreadable; }

void AssetDatabase::ReportUnreadable(std::string message) {
    LogTags::Assets.Error(message);
    State().unreadable.push_back(std::move(message));
}

Object* ResolveAssetReference(const Json& reference, std::string& error) {
    // A reference with an asset name is settled here: when no such asset is found it fails without
    // trying the live form.
    if (reference.is_object() && reference.contains("asset") && reference["asset"].is_string()) {
        const std::string name = reference["asset"].get<std::string>();
        Object* asset = AssetDatabase::Find(name);
        if (!asset) error = "no asset named '" + name + "'";
        return asset;
    }
    if (Object* live = ResolveLiveReference(reference)) return live;
    error = "cannot resolve the reference " + reference.dump();
    return nullptr;
}

}  // namespace Engine
