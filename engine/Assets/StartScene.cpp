/*
 * Brings up the first scene of the build list between the two start-up phases and returns the
 * load's roots and errors.
 */
#include "engine/Assets/StartScene.h"

#include "engine/Assets/BuildScenes.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/RuntimeInitialize.h"

namespace Engine {

SceneLoadResult StartScene::Load(Runtime& runtime) {
    const std::optional<std::string> name = BuildScenes::NameOf(0);
    if (!name) {
        const std::string error = "the build scene list is empty: there is no scene to start";
        LogTags::Assets.Error(error);
        return {{}, {error}};
    }
    RuntimeInitialize::Run(InitializePhase::BeforeSceneLoad);
    const std::string path = BuildScenes::PathOf(0);
    const SceneId scene = runtime.CreateScene(*name, path, 0);
    runtime.SetActiveScene(scene);
    SceneLoadResult loaded = SceneFile::LoadFile(path, scene);
    // Errors alongside some roots still count as a start, so the after-load phase runs; only
    // errors with no roots end it here.
    if (loaded.roots.empty() && !loaded.errors.empty()) return loaded;
    RuntimeInitialize::Run(InitializePhase::AfterSceneLoad);
    return loaded;
}

}  // namespace Engine
