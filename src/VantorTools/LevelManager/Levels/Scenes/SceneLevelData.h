#pragma once
// A level that is a scene of its own. Loading adds the scene to those loaded, waits for it frame by frame,
// makes it the active scene, finds its SceneLevel and registers it with the level manager; unloading
// removes the scene again. A data asset cannot run timed routines, so the waiting runs on RoutineRunner.
#include <memory>

#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneReference.h"
#include "engine/Assets/SceneManager.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

class SceneLevel;

class SceneLevelData : public LevelData {
public:
    // Runs the level data's routines; made on first use in the scene active at that moment.
    class RoutineRunner final : public Core::DesignPatterns::Singleton<RoutineRunner> {
    public:
        using Settings = Core::DesignPatterns::SingletonAttribute;
        static constexpr Settings SingletonSettings{
            Settings::DontDestroyOnLoadMode::Disable, Settings::MultipleInstanceMode::Replace,
            Settings::AutoCreateMode::Enable, Settings::DestroyMode::SceneObject};

        using Engine::Component::Start;
        // Runs `routine` on the runner's instance (made on demand); its first step runs inside this call.
        // The routine stops with the runner's scene object.
        static Engine::RoutineHandle Start(Engine::Routine routine);
    };

    const ::VantorTools::LevelManager::SceneReference& SceneReference() const { return m_sceneReference; }
    void SetSceneReference(::VantorTools::LevelManager::SceneReference reference) {
        m_sceneReference = std::move(reference);
    }
    // The pending (or last) load or unload.
    const std::shared_ptr<Engine::AsyncOperation>& AsyncOperation() const { return m_asyncOperation; }

    void Load(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) override;
    // Leaves Level, ActiveLevelData and the level manager's lists as they are.
    void Unload(FinishCallback onFinishUnload) override;

    // The routines Load and Unload start; made here, not started.
    Engine::Routine CheckLoadProgression(ProgressCallback onProgressLoad, FinishCallback onFinishLoad);
    Engine::Routine CheckUnloadProgression(FinishCallback onFinishUnload);

    // Called once the level component of a freshly loaded scene has been found and registered, before the
    // finish callback.
    virtual void OnLevelCreated(::VantorTools::LevelManager::Level* level);

private:
    ENGINE_REFLECTABLE();

    // Routines hold the data by handle: the level manager may drop its copy while one waits.
    static Engine::Routine LoadProgression(Engine::Ref<SceneLevelData> self, ProgressCallback onProgressLoad,
                                           FinishCallback onFinishLoad);
    static Engine::Routine UnloadProgression(Engine::Ref<SceneLevelData> self, FinishCallback onFinishUnload);
    void RegisterLoadedLevel(const FinishCallback& onFinishLoad);

    ::VantorTools::LevelManager::SceneReference m_sceneReference;
    std::shared_ptr<Engine::AsyncOperation> m_asyncOperation;
};

}  // namespace VantorTools::LevelManager
