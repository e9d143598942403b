/*
 * Loads and unloads scenes by build index or id, either at once or through a queue. Both kinds of
 * load end in LoadNow; queued requests wait in SceneOperationService until OnSceneOperations runs
 * in a later frame. The callback lists for loaded and unloaded scenes are kept in a service of the
 * current Runtime, so listeners belong to that runtime.
 */
#include "engine/Assets/SceneManager.h"

#include "engine/Assets/BuildScenes.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"

namespace Engine {

namespace {

// Returns an empty id if the index is unknown or nothing could be loaded. The index is checked
// before anything is unloaded, so a wrong one leaves the present scenes alone.
SceneId LoadNow(int buildIndex, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Current();
    const auto name = BuildScenes::NameOf(buildIndex);
    if (!name) {
        Log::Error("No scene with build index " + std::to_string(buildIndex) + " in the build scene list");
        return {};
    }
    if (mode == LoadSceneMode::Single) {
        // The ids are copied first because unloading changes the list being walked. The persistent
        // scene is left out and survives a Single load.
        std::vector<SceneId> others;
        for (const auto& scene : runtime.Scenes()) {
            if (scene->id != runtime.PersistentScene()) others.push_back(scene->id);
        }
        for (SceneId other : others) {
            runtime.UnloadScene(other);
            SceneManager::SceneUnloaded().Invoke(other);
        }
    }
    const std::string path = BuildScenes::PathOf(buildIndex);
    const SceneId scene = runtime.CreateScene(*name, path, buildIndex);
    const SceneLoadResult result = SceneFile::LoadFile(path, scene);
    // Counts as failed only if there are errors and no root was built. An empty scene without
    // errors is kept, and so is one where four of five objects loaded.
    if (result.roots.empty() && !result.errors.empty()) {
        runtime.UnloadScene(scene);
        return {};
    }
    // Done before the callbacks, so that listeners already find the new scene active.
    if (mode == LoadSceneMode::Single) runtime.SetActiveScene(scene);
    SceneManager::SceneLoaded().Invoke(scene, mode);
    return scene;
}

}  // namespace

SceneId SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return LoadNow(buildIndex, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Runtime::Current().Service<SceneOperationService>().QueueLoad(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(SceneId scene) {
    return Runtime::Current().Service<SceneOperationService>().QueueUnload(scene);
}

SceneId SceneManager::ActiveScene() { return Runtime::Current().ActiveScene(); }
bool SceneManager::SetActiveScene(SceneId scene) { return Runtime::Current().SetActiveScene(scene); }

SceneId SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& scene : Runtime::Current().Scenes()) {
        // The test for a non-negative index keeps a search for -1 from matching a scene that has
        // no place in the build list.
        if (scene->buildIndex == buildIndex && buildIndex >= 0) return scene->id;
    }
    return {};
}

SceneId SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& scene : Runtime::Current().Scenes()) {
        if (scene->name == name) return scene->id;
    }
    return {};
}

SceneId SceneManager::GetSceneByPath(const std::string& path) {
    const int buildIndex = BuildScenes::IndexOfPath(path);
    return buildIndex < 0 ? SceneId{} : GetSceneByBuildIndex(buildIndex);
}

const SceneInfo* SceneManager::Info(SceneId scene) { return Runtime::Current().FindScene(scene); }
std::vector<SceneObject*> SceneManager::RootObjects(SceneId scene) { return Runtime::Current().RootObjects(scene); }
int SceneManager::LoadedSceneCount() { return static_cast<int>(Runtime::Current().Scenes().size()); }

namespace {
struct SceneEvents final : RuntimeService {
    CallbackList<SceneId, LoadSceneMode> loaded;
    CallbackList<SceneId> unloaded;
};
}  // namespace

CallbackList<SceneId, LoadSceneMode>& SceneManager::SceneLoaded() {
    return Runtime::Current().Service<SceneEvents>().loaded;
}

CallbackList<SceneId>& SceneManager::SceneUnloaded() { return Runtime::Current().Service<SceneEvents>().unloaded; }

std::shared_ptr<AsyncOperation> SceneOperationService::QueueLoad(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    m_pending.push_back({operation, true, buildIndex, mode, {}, Runtime::Current().FrameCount()});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneOperationService::QueueUnload(SceneId scene) {
    auto operation = std::make_shared<AsyncOperation>();
    // The operation comes back already finished, so a caller waiting on it does not wait for a
    // scene that isn't there.
    if (!Runtime::Current().FindScene(scene)) {
        Log::Warning("There is no loaded scene to unload");
        Finish(*operation, scene);
        return operation;
    }
    m_pending.push_back({operation, false, -1, LoadSceneMode::Additive, scene, Runtime::Current().FrameCount()});
    return operation;
}

// The result and the done flag are set before the callbacks run, so listeners can read them from
// the operation.
void SceneOperationService::Finish(AsyncOperation& operation, SceneId scene) {
    operation.m_scene = scene;
    operation.m_progress = 1.0f;
    operation.m_done = true;
    operation.completed.Invoke(operation);
}

void SceneOperationService::OnSceneOperations() {
    if (m_pending.empty()) return;
    Runtime& runtime = Runtime::Current();
    // Operations run in the order they were asked for, one frame after each was asked at the earliest.
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    for (Pending& pending : m_pending) {
        (pending.startFrame < runtime.FrameCount() ? ready : waiting).push_back(std::move(pending));
    }
    // The queue is replaced before any operation runs, because callbacks may queue new ones; those
    // land in m_pending without disturbing the loop over ready. A request made in frame 10 waits
    // while the count is 10, since 10 < 10 is false, and runs in frame 11.
    m_pending = std::move(waiting);
    for (Pending& pending : ready) {
        if (pending.isLoad) {
            // A failed load is finished too, with an empty scene id, so its waiters are released.
            Finish(*pending.operation, LoadNow(pending.buildIndex, pending.mode));
        } else {
            runtime.UnloadScene(pending.scene);
            SceneManager::SceneUnloaded().Invoke(pending.scene);
            Finish(*pending.operation, pending.scene);
        }
    }
}

}  // namespace Engine
