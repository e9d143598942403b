/*
 * Carries the run record from one level load to the next. Start opens the record, loads the level
 * and only then subscribes to the level-finished event and the menu buttons. LoadLevel derives the
 * sequence index from the record, and OnLevelLoaded notes the loaded level in it and opens an
 * analytics event; OnLevelFinished writes the result, saves and closes that event. The record is
 * static and shared, and the debug commands change it before they call LoadLevel again.
 */
#include "Menus/LoseMenu.h"
#include "Menus/WinMenu.h"
#include "Quarro/GameManager.h"

#include <algorithm>

#include "Quarro/Inventory.h"
#include "VantorTools/Core/DesignPatterns/EventBus.h"
#include "VantorTools/Core/Helpers/NumberText.h"
#include "VantorTools/Menus/MenuManager.h"
#include "VantorTools/Talvex/Command.h"
#include "engine/Core/Log.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

namespace {
using VantorTools::Core::DesignPatterns::EventBus;
}  // namespace

// Class-wide, as the design has it; each runtime opens the record afresh.
const bool GameManager::s_forgetsTheRecordWithEachRuntime =
    Engine::RuntimeInitialize::Register(Engine::InitializePhase::RuntimeStart, 0, [] { m_save.reset(); });

int GameManager::FakeLevelIndex() const { return m_save ? m_save->FakeLevelIndex() : 1; }

Level* GameManager::ActiveLevel() const {
    const VantorTools::LevelManager::LevelManager* manager = m_levelManager.Get();
    return manager ? manager->GetActiveLevel<Level>() : nullptr;
}

std::string GameManager::FormatedRound() const {
    return "Round_" + VantorTools::Core::Helpers::NumberText::ZeroPadded(m_save ? m_save->RoundLevelIndex() : 1, 4);
}

void GameManager::Start() {
    VantorTools::LevelManager::LevelManager* manager = m_levelManager.Get();
    if (!manager) Engine::Log::Error("[GameManager] No level manager is set: no level can load");
    // Stays null when the sequence is of another kind; LoadLevel then leaves Inventory's level
    // scale as it is.
    m_levelSequenceByLoop =
        manager ? dynamic_cast<VantorTools::LevelManager::LevelSequenceByLoop*>(manager->LevelSequence()) : nullptr;
    InitializeSave();
    LoadLevel();
    // Subscribed before the menu check below, so runs are still recorded and saved when there is
    // no menu manager.
    if (auto* onFinish = EventBus::Get<Level::OnFinish>()) onFinish->AddListener(this, &GameManager::OnLevelFinished);

    VantorTools::Menus::MenuManager* menus = VantorTools::Menus::MenuManager::Instance();
    if (!menus) {
        Engine::Log::Error("[GameManager] No menu manager: the next and restart buttons will not load levels");
        return;
    }
    // The buttons hold a Ref instead of a bare this, so a click after the manager is gone does
    // nothing.
    auto loadLevel = [self = Engine::Ref<GameManager>(this)] {
        if (self) self->LoadLevel();
    };
    if (::Menus::WinMenu* win = menus->menuList.winMenu.Get()) {
        win->AddOnNextButtonListener(loadLevel);
    } else {
        Engine::Log::Error("[GameManager] The menu list has no win screen: its next button will not load levels");
    }
    if (::Menus::LoseMenu* lose = menus->menuList.loseMenu.Get()) {
        lose->AddOnRestartButtonListener(loadLevel);
    } else {
        Engine::Log::Error("[GameManager] The menu list has no lose screen: its restart button will not load levels");
    }
}

void GameManager::OnDestroy() {
    Singleton::OnDestroy();
    if (auto* onFinish = EventBus::Get<Level::OnFinish>())
        onFinish->RemoveListener(this, &GameManager::OnLevelFinished);
}

void GameManager::InitializeSave() {
    // Replaces the shared record, so a pointer taken earlier from RunRecord() no longer points to
    // a live object.
    m_save = StandardSaveData::Create(SaveName);
    // A fresh record is not saved here: the first save happens when a run ends.
    if (!m_save->Load()) m_save->CreateDefault();
}

void GameManager::LoadLevel() {
    if (!m_save) InitializeSave();
    // The record counts from 1 and the sequence from 0: fake level 5 gives index 4. This must come
    // before IncreaseFakeLvl, which reads the new index.
    UpdateCurrentLevelIndex(m_save->FakeLevelIndex() - 1);
    if (m_levelSequenceByLoop) IncreaseFakeLvl();
    VantorTools::LevelManager::LevelManager* manager = m_levelManager.Get();
    if (!manager) return;
    // The load may finish in a later frame, by when this manager may be gone.
    manager->LoadLevel(
        m_currentLevelIndex, nullptr, nullptr,
        [self = Engine::Ref<GameManager>(this)] {
            if (self) self->OnLevelLoaded();
        },
        true);
}

void GameManager::OnLevelLoaded() {
    const VantorTools::LevelManager::LevelManager* manager = m_levelManager.Get();
    const VantorTools::LevelManager::LevelData* loaded = manager ? manager->ActiveLevelData() : nullptr;
    if (!loaded || !m_save) return;
    m_save->NewLevel(loaded->Id());
    SendProgressionEventStart();
}

void GameManager::IncreaseFakeLvl() {
    if (const auto* sequence = m_levelSequenceByLoop.Get()) {
        // A loop count of 0 gives a scale of 1 and a count of 2 gives 3; Inventory multiplies its
        // displayed level by it.
        Inventory::FakeIncreaseLevelScale = sequence->GetNBLoop(m_currentLevelIndex) + 1;
    }
}

void GameManager::OnLevelFinished(Level::OnFinishArgs args) {
    if (!m_save) return;
    // The record is updated before it is saved, or the save would miss this run. The analytics
    // come last and use the event cached at the start, because the update may have moved the fake
    // level on.
    m_save->UpdateCurrentLevel(args.Status(), args.Duration());
    m_save->Save();
    SendProgressionEventComplete(args);
}

void GameManager::SendProgressionEventStart() {
    m_analytics = &VantorTools::NimboManager::Analytics::GetLevel(FakeLevelIndex(), "");
    m_analytics->ProgressionStart();
}

void GameManager::SendProgressionEventComplete(Level::OnFinishArgs args) {
    if (!m_analytics) return;  // no level has finished loading yet
    if (args.Status() == StandardSaveData::ERunStatus::WON) {
        m_analytics->ProgressionComplete();
    } else {
        m_analytics->ProgressionFailed();
    }
    m_analytics->CustomEvent("Duration", args.Duration());
}

// Clamps so that a fake level of 0 gives index 0 and not -1.
void GameManager::UpdateCurrentLevelIndex(int value) { m_currentLevelIndex = std::max(0, value); }

void GameManager::Reset_Game() {
    if (!m_save) InitializeSave();
    m_save->CreateDefault();
    UpdateCurrentLevelIndex(m_save->FakeLevelIndex() - 1);
    // Saved at once, so the reset does not wait for a run to end; the two skip commands make no
    // such call themselves.
    m_save->Save();
    LoadLevel();
}

void GameManager::Previous_Level() {
    if (!m_save) InitializeSave();
    // Previous and next pass the same SKIP status and differ only in the sign of the second
    // argument, which is the duration when a run really finishes.
    m_save->UpdateCurrentLevel(StandardSaveData::ERunStatus::SKIP, -1.0f);
    UpdateCurrentLevelIndex(m_save->FakeLevelIndex() - 1);
    LoadLevel();
}

void GameManager::Next_Level() {
    if (!m_save) InitializeSave();
    m_save->UpdateCurrentLevel(StandardSaveData::ERunStatus::SKIP, 1.0f);
    UpdateCurrentLevelIndex(m_save->FakeLevelIndex() - 1);
    LoadLevel();
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::GameManager) {
    using G = Quarro::GameManager;
    using VantorTools::Talvex::Command;
    const Command command("");
    type.Field("m_levelManager", &G::m_levelManager);
    type.Method("Reset_Game", &G::Reset_Game).Attr(Command::AttributeName, command);
    type.Method("Previous_Level", &G::Previous_Level).Attr(Command::AttributeName, command);
    type.Method("Next_Level", &G::Next_Level).Attr(Command::AttributeName, command);
}
