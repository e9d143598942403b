/*
 * Loads a level's scene additively, waits for it in a routine, then finds the level component in
 * it and registers it. Load and Unload each start an asynchronous scene operation, store it in
 * m_asyncOperation and hand a routine to the shared RoutineRunner. After a load,
 * RegisterLoadedLevel links level, data and root objects, tells the level manager, and calls the
 * finish callback last. If no level is found, it reports the failure to the manager instead.
 */
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevelData.h"

#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevel.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

namespace {

// Depth-first, the object itself first; inactive objects and disabled levels are not looked at.
SceneLevel* FindActiveLevel(const Engine::SceneObject& object) {
    // An inactive object ends the search for its whole branch, children included.
    if (!object.ActiveInHierarchy()) return nullptr;
    for (SceneLevel* level : object.GetComponents<SceneLevel>()) {
        if (level->IsEnabled()) return level;
    }
    for (Engine::Transform* child : object.GetTransform().Children()) {
        if (SceneLevel* found = FindActiveLevel(child->Owner())) return found;
    }
    return nullptr;
}

}  // namespace

Engine::RoutineHandle SceneLevelData::RoutineRunner::Start(Engine::Routine routine) {
    // Routines run on this shared runner because level data is an asset, not an object in a scene.
    RoutineRunner* runner = Instance();
    if (!runner) {
        Engine::Log::Error("[LevelManager] No routine runner could be made: the level routine does not run");
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

void SceneLevelData::Load(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) {
    // The routine takes its operation from m_asyncOperation, so the field must be set before the
    // routine starts.
    m_asyncOperation = m_sceneReference.LoadSceneByBuildIndexAsync(Engine::LoadSceneMode::Additive);
    RoutineRunner::Start(CheckLoadProgression(std::move(onProgressLoad), std::move(onFinishLoad)));
}

void SceneLevelData::Unload(FinishCallback onFinishUnload) {
    m_asyncOperation = m_sceneReference.UnloadSceneByBuildIndexAsync();
    RoutineRunner::Start(CheckUnloadProgression(std::move(onFinishUnload)));
}

Engine::Routine SceneLevelData::CheckLoadProgression(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) {
    // Passing this as a Ref lets the routine test, after each wait, whether the level data still
    // exists.
    return LoadProgression(this, std::move(onProgressLoad), std::move(onFinishLoad));
}

Engine::Routine SceneLevelData::CheckUnloadProgression(FinishCallback onFinishUnload) {
    return UnloadProgression(this, std::move(onFinishUnload));
}

Engine::Routine SceneLevelData::LoadProgression(Engine::Ref<SceneLevelData> self, ProgressCallback onProgressLoad,
                                                FinishCallback onFinishLoad) {
    // The local shared_ptr keeps the operation alive and the loop on the same one, even if another
    // Load or Unload replaces the member meanwhile.
    const std::shared_ptr<Engine::AsyncOperation> operation = self ? self->m_asyncOperation : nullptr;
    if (!operation) co_return;
    // Progress is reported only while the operation is unfinished, so one that is already done
    // reports none.
    while (!operation->IsDone()) {
        if (onProgressLoad) onProgressLoad(operation->Progress());
        co_await Engine::NextFrame{};
        // The level data can go away while the routine is suspended; self must be tested after
        // every wait before it is used.
        if (!self) co_return;
    }
    co_await Engine::WaitForSeconds{0.0f};
    if (!self) co_return;
    self->RegisterLoadedLevel(onFinishLoad);
}

void SceneLevelData::RegisterLoadedLevel(const FinishCallback& onFinishLoad) {
    Engine::SceneId scene = m_asyncOperation ? m_asyncOperation->Scene() : Engine::SceneId{};
    // Falls back to the scene reference when the operation is missing or its scene is unknown. If
    // that scene is unknown too, the root list stays empty and the load ends as a failure below.
    if (!Engine::SceneManager::Info(scene)) scene = m_sceneReference.Scene();
    Engine::SceneManager::SetActiveScene(scene);

    const std::vector<Engine::SceneObject*> roots = Engine::SceneManager::Info(scene)
                                                        ? Engine::SceneManager::RootObjects(scene)
                                                        : std::vector<Engine::SceneObject*>{};
    SceneLevel* found = nullptr;
    for (const Engine::SceneObject* root : roots) {
        // Roots are searched in order and the first enabled level on an active object wins.
        if ((found = FindActiveLevel(*root))) break;
    }
    // Also done when nothing was found, so that a level from an earlier load does not stay linked.
    SetLevel(found);
    if (!found) {
        const Engine::SceneInfo* info = Engine::SceneManager::Info(scene);
        LevelManager* manager = LevelManager::Instance();
        // Separates a scene that is not there from one that loaded but holds no usable level;
        // neither case reaches the finish callback.
        if (!info) {
            // The scene could not be read; the scene loader has said where.
            if (manager)
                manager->ReportLoadFailure("the scene '" + m_sceneReference.sceneName + "' of '" + Name() +
                                           "' could not be loaded");
            return;
        }
        if (manager) manager->ReportLoadFailure("the scene '" + info->name + "' holds no active level");
        return;
    }
    found->SetLevelData(this);
    // The level keeps these after this call, so the raw pointers are turned into Refs, which
    // SetActive can test for empty.
    std::vector<Engine::Ref<Engine::SceneObject>> rootRefs(roots.begin(), roots.end());
    found->SetRootSceneObjects(std::move(rootRefs));
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->SetActiveLevelData(this);
    } else {
        // A missing manager does not stop the load: the hook and the finish callback still run.
        Engine::Log::Error("[LevelManager] (" + Name() + ") : no level manager to register the level with");
    }
    // The links and ActiveLevelData are set by now, so the hook and then the finish callback can
    // rely on them.
    OnLevelCreated(found);
    Engine::Log::Debug("CheckLoadProgression Ended ");
    if (onFinishLoad) onFinishLoad();
}

Engine::Routine SceneLevelData::UnloadProgression(Engine::Ref<SceneLevelData> self, FinishCallback onFinishUnload) {
    // self is needed only here; from then on the wait uses the local operation, so it goes on even
    // if the level data is gone.
    const std::shared_ptr<Engine::AsyncOperation> operation = self ? self->m_asyncOperation : nullptr;
    if (!operation) co_return;
    while (!operation->IsDone()) co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{0.0f};
    // The callback does not need this data: the level manager's next load runs from it.
    if (onFinishUnload) onFinishUnload();
}

// Empty here; RegisterLoadedLevel calls it with the new level just before the finish callback.
void SceneLevelData::OnLevelCreated(::VantorTools::LevelManager::Level*) {}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::SceneLevelData) {
    using D = VantorTools::LevelManager::SceneLevelData;
    type.Base<VantorTools::LevelManager::LevelData>();
    // Only the scene reference is registered; m_asyncOperation is set anew by each Load and
    // Unload.
    type.Field("m_sceneReference", &D::m_sceneReference);
}

ENGINE_REGISTER(VantorTools::LevelManager::SceneLevelData::RoutineRunner) {}
