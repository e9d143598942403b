#pragma once
// Names a scene of the build list, as a level data asset stores it. The editor fills name and path; the
// levels load and unload by build index, the other keys are for tools. A key the build list does not hold
// loads nothing (one error) and unloads as an operation done at once.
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
    Engine::SceneId GetSceneByName() const;
    Engine::SceneId GetSceneByPath() const;
    Engine::SceneId GetSceneByBuildInex() const;
    explicit operator const std::string&() const { return scenePath; }

    // Load now; the loaded scene, or none.
    Engine::SceneId LoadSceneByName(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::SceneId LoadSceneByPath(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;
    Engine::SceneId LoadSceneByBuildIndex(Engine::LoadSceneMode mode = Engine::LoadSceneMode::Single) const;

    std::shared_ptr<Engine::AsyncOperation> LoadSceneByNameAsynch(Engine::LoadSceneMode mode) const;
    std::shared_ptr<Engine::AsyncOperation> LoadSceneByPathAsynch(Engine::LoadSceneMode mode) const;
    std::shared_ptr<Engine::AsyncOperation> LoadSceneByBuildIndexAsync(Engine::LoadSceneMode mode) const;
    // Done at once (with a warning) when no such scene is loaded.
    std::shared_ptr<Engine::AsyncOperation> UnloadSceneByNameAsynch() const;
    std::shared_ptr<Engine::AsyncOperation> UnloadSceneByPathAsynch() const;
    std::shared_ptr<Engine::AsyncOperation> UnloadSceneByBuildIndexAsync() const;
};

}  // namespace VantorTools::LevelManager
