#pragma once
// Loads and unloads levels. It asks its level sequence which level data belongs to a sequence index, loads
// a fresh copy of it (optionally unloading the active level first) and reports through three optional
// callbacks: start, progress, finish. How a level comes into the scene is its level data's business.
//
// With auto-unload the caller sees: previous level unloaded, start, progress, new level active, finish.
// ActiveLevelData names the previous level's data until the new level has finished loading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/LevelManager/Levels/Level.h"
#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "engine/Core/CallbackList.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

class LevelManager final : public Core::DesignPatterns::Singleton<LevelManager> {
public:
    using Settings = Core::DesignPatterns::SingletonAttribute;
    // Lives in the main scene, never made on demand; a second one goes with its scene object.
    static constexpr Settings SingletonSettings{Settings::DontDestroyOnLoadMode::Disable,
                                                Settings::MultipleInstanceMode::Ignore,
                                                Settings::AutoCreateMode::Disable, Settings::DestroyMode::SceneObject};

    using StartCallback = std::function<void()>;
    using ProgressCallback = LevelData::ProgressCallback;
    using FinishCallback = LevelData::FinishCallback;

    // One load request, as asked.
    struct sLoadingLevelInfos {
        sLoadingLevelInfos(int index, StartCallback onStartLoad, ProgressCallback onProgressLoad,
                           FinishCallback onFinishLoad)
            : _index(index),
              _onStartLoad(std::move(onStartLoad)),
              _onProgressLoad(std::move(onProgressLoad)),
              _onFinishLoad(std::move(onFinishLoad)) {}

        int _index;  // the sequence index; -1 when the request named a level data
        StartCallback _onStartLoad;
        ProgressCallback _onProgressLoad;
        FinishCallback _onFinishLoad;
    };

    // The level data copy of the level that finished loading last; the level kinds set it.
    LevelData* ActiveLevelData() const { return m_activeLevelData.Get(); }
    void SetActiveLevelData(LevelData* levelData) { m_activeLevelData = levelData; }
    ::VantorTools::LevelManager::Level* ActiveLevel() const;
    template <typename T>
    T* GetActiveLevel() const {
        return dynamic_cast<T*>(ActiveLevel());
    }
    template <typename T>
    T* GetActiveLevelData() const {
        return dynamic_cast<T*>(ActiveLevelData());
    }

    ::VantorTools::LevelManager::LevelSequence* LevelSequence() const { return m_levelSequence.Get(); }
    ::VantorTools::LevelManager::LevelSequence* GetLevelSequence() const { return m_levelSequence.Get(); }

    // The copies the loads made, in load order, also unloaded ones; a long session keeps the last
    // kKeptLoads of them (and of the requests below), so that a thousand runs do not grow memory.
    static constexpr std::size_t kKeptLoads = 64;
    int LoadedLevelDataCount() const { return static_cast<int>(m_loadedLevels.size()); }
    const std::vector<std::unique_ptr<LevelData>>& GetAllLoadedLevelData() const { return m_loadedLevels; }
    LevelData* GetLoadedLevelDataAt(int index) const;
    // The load requests, in call order, also those that stopped early (the last kKeptLoads).
    const std::vector<sLoadingLevelInfos>& LoadingLevelsInfo() const { return m_loadingLevelsInfo; }

    // Loads (a copy of) the level the sequence gives for `index`. Any callback may be empty.
    void LoadLevel(int index, StartCallback onStartLoad, ProgressCallback onProgressLoad, FinishCallback onFinishLoad,
                   bool autoUnload);
    // Loads a copy of the given level data instead of asking the sequence.
    void LoadLevel(LevelData* levelData, StartCallback onStartLoad, ProgressCallback onProgressLoad,
                   FinishCallback onFinishLoad, bool autoUnload);
    // Unloads the first loaded copy of the level the sequence gives for `index`; the copy stays listed and
    // ActiveLevelData is not changed. Without such a copy nothing is unloaded: a warning says why, the
    // callback is not called and the result is false.
    bool Unload(int index, FinishCallback onFinishUnload);

    // A load that cannot finish (no level for the index, a copy that cannot be made, a level scene that
    // cannot be read or holds no level) never calls its finish callback; its callers hear of it here, with
    // the sequence index of the load (-1 for a given level data) and the reason.
    using LoadFailedCallback = Engine::CallbackList<int, const std::string&>;
    LoadFailedCallback::Subscription AddOnLoadFailedListener(LoadFailedCallback::Function listener) {
        return m_onLoadFailed.Add(std::move(listener));
    }
    void RemoveOnLoadFailedListener(LoadFailedCallback::Subscription subscription) {
        m_onLoadFailed.Remove(subscription);
    }
    // Logs "[LevelManager] Error, the level <index> cannot be loaded: <reason>" and tells the listeners; the
    // level kinds call it for the load in progress.
    void ReportLoadFailure(const std::string& reason);

private:
    ENGINE_REFLECTABLE();

    void Request(int index, Engine::Ref<LevelData> given, StartCallback onStartLoad, ProgressCallback onProgressLoad,
                 FinishCallback onFinishLoad, bool autoUnload);
    void AddLevel(int index, LevelData* given, const StartCallback& onStartLoad, const ProgressCallback& onProgressLoad,
                  const FinishCallback& onFinishLoad);

    Engine::Ref<::VantorTools::LevelManager::LevelSequence> m_levelSequence;
    std::vector<std::unique_ptr<LevelData>> m_loadedLevels;
    std::vector<sLoadingLevelInfos> m_loadingLevelsInfo;
    Engine::Ref<LevelData> m_activeLevelData;
    LoadFailedCallback m_onLoadFailed;
    int m_loadingIndex = -1;
};

}  // namespace VantorTools::LevelManager
