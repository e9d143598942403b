#pragma once
// Names a scene of the build list, as a level data asset stores it. The editor fills name and path; code
// loads and unloads by build index.
#include <memory>
#include <string>

#include "engine/Assets/SceneManager.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

struct SceneReference {
    int sceneBuildIndex = -1;
    std::string sceneName;
    std::string scenePath;

    int SceneBuildIndex() const { return sceneBuildIndex; }
    const std::string& SceneName() const { return sceneName; }
    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    // Whether the build scene list holds the index.
    bool IsRegisteredInBuildSettings() const;
    // The loaded scene with the build index, or none.
    Engine::SceneId Scene() const;

    std::shared_ptr<Engine::AsyncOperation> LoadSceneByBuildIndexAsync(Engine::LoadSceneMode mode) const;
    // Done at once (with a warning) when no scene with the index is loaded.
    std::shared_ptr<Engine::AsyncOperation> UnloadSceneByBuildIndexAsync() const;
};

}  // namespace VantorTools::LevelManager
