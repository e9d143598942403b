/*
 * Keeps the ordered list of scene names for the current runtime and converts between build index,
 * name and file path. Load or Set has to fill the list first; until then the count is 0 and
 * lookups find nothing. The index is the position in the list, so reordering the names changes it.
 */
#include "engine/Assets/BuildScenes.h"

#include <algorithm>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Json.h"

namespace Engine {

namespace {
struct BuildSceneList final : RuntimeService {
    std::vector<std::string> names;
};

std::vector<std::string>& Names() { return Runtime::Current().Service<BuildSceneList>().names; }
}  // namespace

bool BuildScenes::Load() {
    const std::string path = AssetDatabase::Root() + "/build_scenes.json";
    JsonError error;
    auto document = ReadJsonFile(path, &error);
    ENGINE_FAIL_IF(!document, LogTags::Assets, error.message, false);
    ENGINE_FAIL_IF(!document->is_object() || !document->contains("scenes") || !(*document)["scenes"].is_array(),
                   LogTags::Assets, path + ": expects {\"scenes\": [names]}", false);
    // Filled apart from the stored list, so a bad entry leaves the earlier list as it was.
    std::vector<std::string> names;
    for (const Json& name : (*document)["scenes"]) {
        ENGINE_FAIL_IF(!name.is_string(), LogTags::Assets, path + ": scene names must be strings", false);
        names.push_back(name.get<std::string>());
    }
    Names() = std::move(names);
    return true;
}

void BuildScenes::Set(std::vector<std::string> names) { Names() = std::move(names); }
int BuildScenes::Count() { return static_cast<int>(Names().size()); }

std::optional<std::string> BuildScenes::NameOf(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Count()) return std::nullopt;
    return Names()[static_cast<size_t>(buildIndex)];
}

// For a name listed twice the first index is returned.
int BuildScenes::IndexOf(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string BuildScenes::PathOf(int buildIndex) {
    auto name = NameOf(buildIndex);
    return name ? AssetDatabase::PathOf("scenes", *name, ".scene.json") : std::string();
}

int BuildScenes::IndexOfPath(const std::string& path) {
    if (path.empty()) return -1;
    // With the root "assets", "scenes/Main.scene.json" becomes "assets/scenes/Main.scene.json".
    // Paths are compared as plain text, so another spelling of the same file doesn't match.
    const std::string underRoot = AssetDatabase::Root() + "/" + path;
    for (int index = 0; index < Count(); ++index) {
        const std::string full = PathOf(index);
        if (full == path || full == underRoot) return index;
    }
    return -1;
}

}  // namespace Engine
