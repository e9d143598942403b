#include "Quarro/StandardSaveData.h"

#include <algorithm>

#include "VantorTools/Core/Helpers/NumberText.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

StandardSaveData::Level::Level(std::string name) : m_name(std::move(name)) { NewRun(); }

void StandardSaveData::Level::NewRun() {
    m_runs.push_back(SRun{ERunStatus::UNPLAYED, 0.0f});
    m_nbRuns = static_cast<int>(m_runs.size());
    m_nbUnplayed += 1;
    m_currentRunIndex += 1;
}

void StandardSaveData::Level::UpdateCurrentRun(ERunStatus runStatus, float duration) {
    if (m_currentRunIndex < 0 || m_currentRunIndex >= static_cast<int>(m_runs.size())) {
        Engine::Log::Error("[Save] The level record '" + m_name + "' has no current run; the run is not recorded");
        return;
    }
    m_runs[static_cast<std::size_t>(m_currentRunIndex)] = SRun{runStatus, duration};
    m_totalDuration += duration;
    if (m_nbRuns > 0) m_averageDuration = m_totalDuration / static_cast<float>(m_nbRuns);
    if (runStatus == ERunStatus::UNPLAYED) return;
    m_nbUnplayed -= 1;
    switch (runStatus) {
        case ERunStatus::WON: ++m_nbWon; break;
        case ERunStatus::LOST: ++m_nbLost; break;
        case ERunStatus::CANCELED: ++m_nbCancel; break;
        case ERunStatus::SKIP: ++m_nbSkip; break;
        case ERunStatus::UNPLAYED: break;
    }
}

void StandardSaveData::CreateDefault() {
    m_realLevelIndex = 0;
    m_fakeLevelIndex = 1;
    m_roundIndex = 1;
    m_firstTime = true;
    m_coins = 0;
    m_levels.clear();
}

void StandardSaveData::NewLevel(const std::string& name) {
    const auto found = std::find_if(m_levels.begin(), m_levels.end(), [&](const Level& l) { return l.Name() == name; });
    if (found != m_levels.end()) {
        m_realLevelIndex = static_cast<int>(found - m_levels.begin());
        found->NewRun();
        return;
    }
    m_levels.emplace_back(name);
    m_realLevelIndex = static_cast<int>(m_levels.size()) - 1;
}

void StandardSaveData::UpdateCurrentLevel(ERunStatus runStatus, float duration) {
    if (m_realLevelIndex < 0 || m_realLevelIndex >= static_cast<int>(m_levels.size())) {
        Engine::Log::Error("[Save] No level record at index " + std::to_string(m_realLevelIndex) +
                           "; the run is not recorded");
        return;
    }
    m_levels[static_cast<std::size_t>(m_realLevelIndex)].UpdateCurrentRun(runStatus, duration);
    switch (runStatus) {
        case ERunStatus::SKIP:
            m_fakeLevelIndex = duration < 0.0f ? std::max(1, m_fakeLevelIndex - 1) : m_fakeLevelIndex + 1;
            m_roundIndex += 1;
            break;
        case ERunStatus::WON:
            m_fakeLevelIndex += 1;
            m_roundIndex += 1;
            break;
        case ERunStatus::LOST:
            m_roundIndex += 1;
            break;
        case ERunStatus::UNPLAYED:
        case ERunStatus::CANCELED:
            break;
    }
}

std::string StandardSaveData::ToText() const {
    using VantorTools::Core::Helpers::NumberText;
    std::string text = "CurrentLevelIndex = " + std::to_string(m_realLevelIndex) + "\n" + "FakeLevelIndex = " +
                       std::to_string(m_fakeLevelIndex) + "\n" + "Coins = " + std::to_string(m_coins) + "\n";
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        const Level& level = m_levels[i];
        text += std::to_string(i) + " " + level.Name() + ") NbRuns = " + std::to_string(level.NbRuns()) +
                " (Unplayed=" + std::to_string(level.NbUnplayed()) + "|Won=" + std::to_string(level.NbWon()) +
                "|Fail=" + std::to_string(level.NbLost()) + "|Cancel=" + std::to_string(level.NbCancel()) +
                "), AverageDuration = " + NumberText::General(level.AverageDuration());
        if (i + 1 < m_levels.size()) text += "\n";
    }
    return text;
}

}  // namespace Quarro

ENGINE_REGISTER_ENUM(Quarro::StandardSaveData::ERunStatus, {"UNPLAYED", 0}, {"WON", 1}, {"LOST", 2}, {"CANCELED", 3},
                     {"SKIP", 4})

ENGINE_REGISTER(Quarro::StandardSaveData::SRun) {
    type.Field("status", &Quarro::StandardSaveData::SRun::status);
    type.Field("duration", &Quarro::StandardSaveData::SRun::duration);
}

ENGINE_REGISTER(Quarro::StandardSaveData::Level) {
    using L = Quarro::StandardSaveData::Level;
    type.Field("m_name", &L::m_name);
    type.Field("m_nbRuns", &L::m_nbRuns);
    type.Field("m_totalDuration", &L::m_totalDuration);
    type.Field("m_averageDuration", &L::m_averageDuration);
    type.Field("m_nbUnplayed", &L::m_nbUnplayed);
    type.Field("m_nbWon", &L::m_nbWon);
    type.Field("m_nbLost", &L::m_nbLost);
    type.Field("m_nbCancel", &L::m_nbCancel);
    type.Field("m_nbSkip", &L::m_nbSkip);
    type.Field("m_runs", &L::m_runs);
    type.Field("m_currentRunIndex", &L::m_currentRunIndex);
}

ENGINE_REGISTER(Quarro::StandardSaveData) {
    using S = Quarro::StandardSaveData;
    type.Field("m_firstTime", &S::m_firstTime);
    type.Field("m_coins", &S::m_coins);
    type.Field("m_levels", &S::m_levels);
    type.Field("m_realLevelIndex", &S::m_realLevelIndex);
    type.Field("m_fakeLevelIndex", &S::m_fakeLevelIndex);
    type.Field("m_roundIndex", &S::m_roundIndex);
}
