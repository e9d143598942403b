#include "VantorTools/LevelManager/Levels/Scenes/SceneReference.h"

#include "engine/Assets/BuildScenes.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

bool SceneReference::IsRegisteredInBuildSettings() const { return Engine::BuildScenes::NameOf(sceneBuildIndex).has_value(); }

Engine::SceneId SceneReference::Scene() const { return Engine::SceneManager::GetSceneByBuildIndex(sceneBuildIndex); }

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
