/*
 * Turns the three stored keys (build index, name, path) into scene manager calls. Loading by name
 * or path first looks the key up in the build list and then loads by the index found, while
 * unloading by name or path looks for a scene with that key. The keys are independent: nothing
 * here checks that they mean the same scene, so calls using different keys can reach different
 * scenes.
 */
#include "VantorTools/LevelManager/Levels/Scenes/SceneReference.h"

#include "engine/Assets/BuildScenes.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

// Decided by the index alone: a reference with only a name or path filled in is judged by whatever
// index it still carries.
bool SceneReference::IsRegisteredInBuildSettings() const {
    return Engine::BuildScenes::NameOf(sceneBuildIndex).has_value();
}

Engine::SceneId SceneReference::Scene() const { return Engine::SceneManager::GetSceneByBuildIndex(sceneBuildIndex); }

Engine::SceneId SceneReference::GetSceneByName() const { return Engine::SceneManager::GetSceneByName(sceneName); }
Engine::SceneId SceneReference::GetSceneByPath() const { return Engine::SceneManager::GetSceneByPath(scenePath); }
Engine::SceneId SceneReference::GetSceneByBuildInex() const { return Scene(); }

// The stored sceneBuildIndex plays no part; the index comes from the name, and an unknown name is
// left for LoadScene to report.
Engine::SceneId SceneReference::LoadSceneByName(Engine::LoadSceneMode mode) const {
    return Engine::SceneManager::LoadScene(Engine::BuildScenes::IndexOf(sceneName), mode);
}

Engine::SceneId SceneReference::LoadSceneByPath(Engine::LoadSceneMode mode) const {
    return Engine::SceneManager::LoadScene(Engine::BuildScenes::IndexOfPath(scenePath), mode);
}

Engine::SceneId SceneReference::LoadSceneByBuildIndex(Engine::LoadSceneMode mode) const {
    return Engine::SceneManager::LoadScene(sceneBuildIndex, mode);
}

// The name is resolved during this call, not when the operation runs.
std::shared_ptr<Engine::AsyncOperation> SceneReference::LoadSceneByNameAsynch(Engine::LoadSceneMode mode) const {
    return Engine::SceneManager::LoadSceneAsync(Engine::BuildScenes::IndexOf(sceneName), mode);
}

std::shared_ptr<Engine::AsyncOperation> SceneReference::LoadSceneByPathAsynch(Engine::LoadSceneMode mode) const {
    return Engine::SceneManager::LoadSceneAsync(Engine::BuildScenes::IndexOfPath(scenePath), mode);
}

// Unlike loading, this needs no build list lookup.
std::shared_ptr<Engine::AsyncOperation> SceneReference::UnloadSceneByNameAsynch() const {
    return Engine::SceneManager::UnloadSceneAsync(GetSceneByName());
}

std::shared_ptr<Engine::AsyncOperation> SceneReference::UnloadSceneByPathAsynch() const {
    return Engine::SceneManager::UnloadSceneAsync(GetSceneByPath());
}

std::shared_ptr<Engine::AsyncOperation> SceneReference::LoadSceneByBuildIndexAsync(Engine::LoadSceneMode mode) const {
    return Engine::SceneManager::LoadSceneAsync(sceneBuildIndex, mode);
}

std::shared_ptr<Engine::AsyncOperation> SceneReference::UnloadSceneByBuildIndexAsync() const {
    return Engine::SceneManager::UnloadSceneAsync(sceneBuildIndex);
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::SceneReference) {
    using R = VantorTools::LevelManager::SceneReference;
    type.Field("sceneBuildIndex", &R::sceneBuildIndex);
    type.Field("sceneName", &R::sceneName);
    type.Field("scenePath", &R::scenePath);
}
