#pragma once
// The build scene list (assets/build_scenes.json: {"scenes": ["Main", "Level_1", ...]}): build index ->
// scene name and file.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class BuildScenes {
public:
    // Reads the list under the assets root; false (and one error) when it is missing or malformed.
    static bool Load();
    static void Set(std::vector<std::string> names);
    static int Count();
    static std::optional<std::string> NameOf(int buildIndex);
    static int IndexOf(const std::string& name);  // -1 when not listed
    static std::string PathOf(int buildIndex);    // empty when out of range
    // The index of a scene file path, full or under the assets root ("scenes/Main.scene.json"); -1 when not listed.
    static int IndexOfPath(const std::string& path);
};

}  // namespace Engine
