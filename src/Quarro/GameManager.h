#pragma once
// The game's top-level flow. At start it opens the run record, loads the level the record names and
// listens for the end of each run; when a run ends it records it, saves the record and reports the level's
// progression. The win screen's next button and the lose screen's restart button both call LoadLevel: after
// a win the fake level has grown, so the next level loads; after a loss the same one loads again.
//
// The level to load is always max(0, fake level - 1), as a sequence index of the level manager.
#include <memory>
#include <string>

#include "Quarro/Level.h"
#include "Quarro/StandardSaveData.h"
#include "VantorTools/Core/DesignPatterns/Singleton.h"
#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "VantorTools/NimboManager/Analytics.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class GameManager final : public VantorTools::Core::DesignPatterns::Singleton<GameManager> {
public:
    using Settings = VantorTools::Core::DesignPatterns::SingletonAttribute;
    static constexpr Settings SingletonSettings{Settings::DontDestroyOnLoadMode::Enable,
                                                Settings::MultipleInstanceMode::Replace,
                                                Settings::AutoCreateMode::Disable, Settings::DestroyMode::SceneObject};
    static constexpr const char* SaveName = "QuarroSave";

    // The level number shown to the player (1 until the run record is open).
    int FakeLevelIndex() const;
    // The level manager's active level when it is a game level, else none.
    Level* ActiveLevel() const;
    // "Round_" and the round counter with at least four digits: "Round_0007" ("Round_0001" until the run
    // record is open).
    std::string FormatedRound() const;
    // The run record, shared by every game manager of the program; none before the first start.
    static const StandardSaveData* RunRecord() { return m_save.get(); }

    void InitializeSave();
    void LoadLevel();
    void IncreaseFakeLvl();
    void OnLevelFinished(Level::OnFinishArgs args);
    void SendProgressionEventStart();
    void SendProgressionEventComplete(Level::OnFinishArgs args);
    void UpdateCurrentLevelIndex(int value);

    // Debug commands.
    void Reset_Game();
    void Previous_Level();
    void Next_Level();

    void OnDestroy() override;

protected:
    void Start() override;

private:
    ENGINE_REFLECTABLE();

    void OnLevelLoaded();

    Engine::Ref<VantorTools::LevelManager::LevelManager> m_levelManager;
    static inline std::unique_ptr<StandardSaveData> m_save;  // none again when a runtime starts
    static const bool s_forgetsTheRecordWithEachRuntime;
    VantorTools::NimboManager::Analytics::LevelEvent* m_analytics = nullptr;  // cached for the whole run
    int m_currentLevelIndex = 0;
    Engine::Ref<VantorTools::LevelManager::LevelSequenceByLoop> m_levelSequenceByLoop;
};

}  // namespace Quarro
