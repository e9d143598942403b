#pragma once
// The run record kept between launches: the level number shown to the player, a round counter and, per
// level id, the history of its runs. Saved under the name "QuarroSave".
//
// Two numbers are easy to confuse: the fake level index (1-based) is the number the player sees and only
// grows with wins and forward skips, also when the level sequence loops; the real level index (0-based) is
// the position in m_levels of the record of the level being played, and a level met again reuses its record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VantorTools/Core/Save/SaveData.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class StandardSaveData final : public VantorTools::Core::Save::SaveData<StandardSaveData> {
public:
    enum class ERunStatus : std::int32_t { UNPLAYED = 0, WON = 1, LOST = 2, CANCELED = 3, SKIP = 4 };

    struct SRun {
        ERunStatus status = ERunStatus::UNPLAYED;
        float duration = 0.0f;  // seconds
    };

    // One level's history, keyed by the level's id.
    class Level {
    public:
        Level() = default;
        // Starts the level's first run.
        explicit Level(std::string name);

        // Appends an unplayed run and makes it the current one.
        void NewRun();
        // Gives the current run its outcome and duration; the duration enters the total and the average.
        void UpdateCurrentRun(ERunStatus runStatus, float duration);

        const std::string& Name() const { return m_name; }
        int NbRuns() const { return m_nbRuns; }
        float TotalDuration() const { return m_totalDuration; }
        float AverageDuration() const { return m_averageDuration; }
        int NbUnplayed() const { return m_nbUnplayed; }
        int NbWon() const { return m_nbWon; }
        int NbLost() const { return m_nbLost; }
        int NbCancel() const { return m_nbCancel; }
        int NbSkip() const { return m_nbSkip; }
        // See StandardSaveData::StoredValueProblem; `where` names the record ("m_levels[2]").
        std::optional<std::string> StoredValueProblem(const std::string& where) const;

        std::vector<SRun> m_runs;
        int m_currentRunIndex = -1;

    private:
        ENGINE_REFLECTABLE();

        std::string m_name;
        int m_nbRuns = 0;
        float m_totalDuration = 0.0f;
        float m_averageDuration = 0.0f;
        int m_nbUnplayed = 0;
        int m_nbWon = 0;
        int m_nbLost = 0;
        int m_nbCancel = 0;
        int m_nbSkip = 0;
    };

    // Fake level 1, round 1, real index 0, first time, no coins, no level records.
    void CreateDefault();
    // Makes the record of level `name` current (appending one in order of first play) and starts a run on it.
    void NewLevel(const std::string& name);
    // Records the current run's outcome, then moves the fake level and the round on: a win or a forward
    // skip (duration >= 0) goes one level up, a backward skip (duration < 0) one down but not below 1; a
    // win, loss or skip counts a round.
    void UpdateCurrentLevel(ERunStatus runStatus, float duration);
    void UpdateFirstTime(bool value) { m_firstTime = value; }
    // A debug text of the record (the skip counts are not part of it).
    std::string ToText() const;
    // The first value of a loaded record that cannot be what it stands for (a negative count, a level
    // number below 1, a run index outside the runs), naming the member; none for a sound record.
    std::optional<std::string> StoredValueProblem() const;

    int FakeLevelIndex() const { return m_fakeLevelIndex; }
    int RealLevelIndex() const { return m_realLevelIndex; }
    int RoundLevelIndex() const { return m_roundIndex; }
    bool FirstTime() const { return m_firstTime; }
    int Coins() const { return m_coins; }
    const std::vector<Level>& Levels() const { return m_levels; }

private:
    ENGINE_REFLECTABLE();

    // A record read from an older file keeps these for the members it lacks.
    bool m_firstTime = true;
    int m_coins = 0;
    std::vector<Level> m_levels;
    int m_realLevelIndex = 0;
    int m_fakeLevelIndex = 1;
    int m_roundIndex = 1;
};

}  // namespace Quarro
