#pragma once
// The component at the root of every playable level. When a run ends it raises the level-finished event,
// Level::OnFinish on the event bus, with the outcome and the run's duration; the game manager records it.
#include "Quarro/StandardSaveData.h"
#include "VantorTools/Core/DesignPatterns/EventBusAction.h"
#include "VantorTools/LevelManager/Levels/Level.h"

namespace Quarro {

class Level : public VantorTools::LevelManager::Level {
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

protected:
    Level() = default;
};

}  // namespace Quarro
