#pragma once
// Scene loading by build index, at once or as asynchronous operations that the frame loop advances
// (step 8 of the frame). An asynchronous load completes at the earliest one frame after it starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Runtime.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// The handle of a pending scene load or unload.
class AsyncOperation {
public:
    bool IsDone() const { return m_done; }
    float Progress() const { return m_progress; }
    // The scene the operation loaded or unloaded (none until a load is done).
    SceneId Scene() const { return m_scene; }
    // Called once, when the operation is done.
    CallbackList<AsyncOperation&> completed;

private:
    friend class SceneOperationService;
    bool m_done = false;
    float m_progress = 0.0f;
    SceneId m_scene;
};

class SceneManager {
public:
    // Loads now; the loaded scene's id, or none (with one error) when it cannot be read.
    static SceneId LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene with that build index; an operation that is done at once when none is.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(SceneId scene);

    static SceneId ActiveScene();
    static bool SetActiveScene(SceneId scene);
    static SceneId GetSceneByBuildIndex(int buildIndex);  // none when not loaded
    static SceneId GetSceneByName(const std::string& name);
    static SceneId GetSceneByPath(const std::string& path);  // full or under the assets root
    static const SceneInfo* Info(SceneId scene);
    static std::vector<SceneObject*> RootObjects(SceneId scene);
    static int LoadedSceneCount();

    // Raised after a scene has been loaded (its objects' creation steps have run) and after one was unloaded.
    static CallbackList<SceneId, LoadSceneMode>& SceneLoaded();
    static CallbackList<SceneId>& SceneUnloaded();
};

// The runtime's part of scene loading: advances the pending operations once per frame.
class SceneOperationService : public RuntimeService {
public:
    void OnSceneOperations() override;
    void OnShutdown() override { m_pending.clear(); }

    std::shared_ptr<AsyncOperation> QueueLoad(int buildIndex, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> QueueUnload(SceneId scene);

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        bool isLoad = true;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Additive;
        SceneId scene;
        std::uint64_t startFrame = 0;
    };
    static void Finish(AsyncOperation& operation, SceneId scene);
    std::vector<Pending> m_pending;
};

}  // namespace Engine
