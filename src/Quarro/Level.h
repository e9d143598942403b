#pragma once
// The component at the root of every playable level scene. It prepares the course when the level is
// created, starts the run at the first touch, tracks how far along the course the player is and ends the
// run: a win when the finish line has played out, a loss when the player dies. At the end it raises the
// level-finished event, Level::OnFinish on the event bus, with the outcome and the run's duration; the game
// manager records it.
#include <string>
#include <vector>

#include "Quarro/Chunk.h"
#include "Quarro/FinishLine.h"
#include "Quarro/Player.h"
#include "Quarro/StandardSaveData.h"
#include "VantorTools/Core/DesignPatterns/EventBusAction.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevel.h"
#include "VantorTools/RenderSettings/RenderSettingData.h"
#include "VantorTools/TouchInput/FingerTouch.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

class Enemy;

namespace Quarro {

class LootItem;

class Level : public VantorTools::LevelManager::SceneLevel {
public:
    class OnFinishArgs {
    public:
        OnFinishArgs(StandardSaveData::ERunStatus status, float duration) : m_status(status), m_duration(duration) {}

        StandardSaveData::ERunStatus Status() const { return m_status; }
        // Seconds of game time from the first touch to the end of the run.
        float Duration() const { return m_duration; }

    private:
        StandardSaveData::ERunStatus m_status;
        float m_duration;
    };

    class OnFinish : public VantorTools::Core::DesignPatterns::EventBusAction<OnFinishArgs> {};

    static constexpr const char* c_finishCamera = "CameraFinish";

    // The level at a root of `scene`, none when it has none.
    static Level* InScene(Engine::SceneId scene);

    Quarro::Player* Player() const { return m_player.Get(); }
    VantorTools::RenderSettings::RenderSettingData* RenderSettingsData() const { return m_renderSettingsData.Get(); }
    // None while the course has no chunk.
    Chunk* CurrentChunk() const;
    const std::vector<Engine::Ref<Chunk>>& Chunks() const { return m_chunks; }
    // Every active enemy of the loaded scenes when the level initialised.
    const std::vector<Engine::Ref<Enemy>>& Enemies() const { return m_enemies; }
    float Progression() const { return m_progression; }
    bool LevelStarted() const { return m_levelStarted; }
    float StartTime() const { return m_startTime; }

    // Prepares the course and waits for the first touch. Runs once per level.
    void Init();
    void StartGameplay(const VantorTools::TouchInput::FingerTouch& finger);
    void StartFinish();
    void Win();
    void Lose();

    // Analytics strings of the run; sent only while a game manager exists.
    void SendCustomPlayerDamageEvent(const std::string& elementName, const Engine::Vector3& elementPosition);
    // Read while the enemy still has the level it was beaten at: before its Die drops its items.
    void SendCustomEnemyKillEvent(const Enemy& enemy);
    void SendCustomItemEvent(const LootItem& item);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_REFLECTABLE();

    void End(StandardSaveData::ERunStatus status);
    // Round, level id and the progress piece: the start every analytics string shares.
    std::string RunPieces(const std::string& name, char separator) const;
    std::string RunTimePiece() const;

    Engine::Ref<VantorTools::RenderSettings::RenderSettingData> m_renderSettingsData;
    Engine::Ref<Quarro::Player> m_player;
    Engine::Ref<Engine::Transform> m_chunkRoot;
    Engine::Ref<FinishLine> m_finishLine;
    float m_startTime = 0.0f;
    bool m_levelStarted = false;
    int m_currentChunkIndex = 0;
    float m_progression = 0.0f;
    std::vector<Engine::Ref<Chunk>> m_chunks;
    std::vector<Engine::Ref<Enemy>> m_enemies;
    bool m_initialised = false;
    bool m_ended = false;
};

}  // namespace Quarro
