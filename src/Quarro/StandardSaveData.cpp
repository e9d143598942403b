/*
 * Keeps the run history and the progress numbers in step as levels are played. NewLevel must come
 * first: it selects or appends the level's record and opens an unplayed run on it.
 * UpdateCurrentLevel then passes the outcome to that record, which updates its run, durations and
 * counts, and afterwards moves the fake level and the round. Counts stop at the int limit and
 * durations at the float limit, so a long-lived record stays storable. StoredValueProblem checks
 * the same ranges on a loaded record.
 */
#include "Quarro/StandardSaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "VantorTools/Core/Helpers/NumberText.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

namespace {

// Counts saturate instead of overflowing: a record read from a file may already hold the largest int.
int Incremented(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }
// A value already below the floor is raised to it: with floor 1, 3 gives 2, while 1 and 0 both
// give 1.
int Decremented(int value, int floor) { return value > floor ? value - 1 : floor; }

// Durations add up within the float range: the file cannot hold an infinity.
float ClampedSum(float total, float duration) {
    const float sum = total + duration;
    // std::clamp would let a NaN through, and every later sum would then be NaN too; the old total
    // is kept instead.
    if (std::isnan(sum)) return total;
    return std::clamp(sum, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

// Returns the problem as text, or nothing when the value is fine: m_coins at -3 with minimum 0
// gives "m_coins: -3 is below 0".
std::optional<std::string> AtLeast(const std::string& member, int value, int minimum) {
    if (value >= minimum) return std::nullopt;
    return member + ": " + std::to_string(value) + " is below " + std::to_string(minimum);
}

}  // namespace

// The index starts at -1, so the first NewRun leaves one run, one unplayed and current index 0.
StandardSaveData::Level::Level(std::string name) : m_name(std::move(name)) { NewRun(); }

void StandardSaveData::Level::NewRun() {
    m_runs.push_back(SRun{ERunStatus::UNPLAYED, 0.0f});
    // The run count is taken from the list, while the index below only steps by one. It lands on
    // the appended run as long as it stood on the last one before.
    m_nbRuns = static_cast<int>(m_runs.size());
    m_nbUnplayed = Incremented(m_nbUnplayed);
    m_currentRunIndex = Incremented(m_currentRunIndex);
}

// Meant to be called once per run: a second call replaces the stored run, but adds its duration to
// the total again and counts another outcome.
void StandardSaveData::Level::UpdateCurrentRun(ERunStatus runStatus, float duration) {
    if (m_currentRunIndex < 0 || m_currentRunIndex >= static_cast<int>(m_runs.size())) {
        Engine::Log::Error("[Save] The level record '" + m_name + "' has no current run; the run is not recorded");
        return;
    }
    m_runs[static_cast<std::size_t>(m_currentRunIndex)] = SRun{runStatus, duration};
    m_totalDuration = ClampedSum(m_totalDuration, duration);
    // Divides by all runs, whatever their outcome: 30 seconds in the first run gives 30, and 50
    // more in a second gives 80 / 2 = 40. The test avoids dividing by zero when a loaded record
    // has a count of 0.
    if (m_nbRuns > 0) m_averageDuration = m_totalDuration / static_cast<float>(m_nbRuns);
    // A run that stays unplayed must keep its place in m_nbUnplayed, so the counts are left alone.
    if (runStatus == ERunStatus::UNPLAYED) return;
    // Never below zero, or the next save would write a record its loader refuses.
    m_nbUnplayed = Decremented(m_nbUnplayed, 0);
    switch (runStatus) {
        case ERunStatus::WON: m_nbWon = Incremented(m_nbWon); break;
        case ERunStatus::LOST: m_nbLost = Incremented(m_nbLost); break;
        case ERunStatus::CANCELED: m_nbCancel = Incremented(m_nbCancel); break;
        case ERunStatus::SKIP: m_nbSkip = Incremented(m_nbSkip); break;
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
        // The distance from the start of the list is the record's index, which UpdateCurrentLevel
        // uses to find it again.
        m_realLevelIndex = static_cast<int>(found - m_levels.begin());
        found->NewRun();
        return;
    }
    // The constructor already opens the first run; calling NewRun here as well would leave an
    // extra unplayed one.
    m_levels.emplace_back(name);
    m_realLevelIndex = static_cast<int>(m_levels.size()) - 1;
}

void StandardSaveData::UpdateCurrentLevel(ERunStatus runStatus, float duration) {
    // A default record has index 0 and no levels, so an outcome reported before NewLevel ends
    // here, with level and round unchanged.
    if (m_realLevelIndex < 0 || m_realLevelIndex >= static_cast<int>(m_levels.size())) {
        Engine::Log::Error("[Save] No level record at index " + std::to_string(m_realLevelIndex) +
                           "; the run is not recorded");
        return;
    }
    m_levels[static_cast<std::size_t>(m_realLevelIndex)].UpdateCurrentRun(runStatus, duration);
    switch (runStatus) {
        case ERunStatus::SKIP:
            // The sign of the duration gives the direction: from fake level 3, a skip with -1
            // leads to 2 and one with 0 leads to 4. At fake level 1 a backward skip stays at 1,
            // yet the round still goes up.
            m_fakeLevelIndex = duration < 0.0f ? Decremented(m_fakeLevelIndex, 1) : Incremented(m_fakeLevelIndex);
            m_roundIndex = Incremented(m_roundIndex);
            break;
        case ERunStatus::WON:
            m_fakeLevelIndex = Incremented(m_fakeLevelIndex);
            m_roundIndex = Incremented(m_roundIndex);
            break;
        case ERunStatus::LOST: m_roundIndex = Incremented(m_roundIndex); break;
        case ERunStatus::UNPLAYED:
        case ERunStatus::CANCELED: break;
    }
}

std::optional<std::string> StandardSaveData::Level::StoredValueProblem(const std::string& where) const {
    const std::pair<const char*, int> counts[] = {{"m_nbRuns", m_nbRuns},     {"m_nbUnplayed", m_nbUnplayed},
                                                  {"m_nbWon", m_nbWon},       {"m_nbLost", m_nbLost},
                                                  {"m_nbCancel", m_nbCancel}, {"m_nbSkip", m_nbSkip}};
    for (const auto& [member, value] : counts) {
        if (auto problem = AtLeast(where + "." + member, value, 0)) return problem;
    }
    // The size is cast to a signed type because comparing -1 with an unsigned size would turn it
    // into a huge number and refuse a record without a current run. With 3 runs, -1 to 2 pass.
    if (m_currentRunIndex < -1 || m_currentRunIndex >= static_cast<long long>(m_runs.size())) {
        return where + ".m_currentRunIndex: " + std::to_string(m_currentRunIndex) +
               " is not -1 or the index of one of its " + std::to_string(m_runs.size()) + " runs";
    }
    return std::nullopt;
}

std::optional<std::string> StandardSaveData::StoredValueProblem() const {
    if (auto problem = AtLeast("m_coins", m_coins, 0)) return problem;
    // Checked only from below: an upper check against m_levels would refuse the default record,
    // which has index 0 and no levels. UpdateCurrentLevel tests the full range before it uses the
    // index.
    if (auto problem = AtLeast("m_realLevelIndex", m_realLevelIndex, 0)) return problem;
    if (auto problem = AtLeast("m_fakeLevelIndex", m_fakeLevelIndex, 1)) return problem;
    if (auto problem = AtLeast("m_roundIndex", m_roundIndex, 1)) return problem;
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        if (auto problem = m_levels[i].StoredValueProblem("m_levels[" + std::to_string(i) + "]")) return problem;
    }
    return std::nullopt;
}

std::string StandardSaveData::ToText() const {
    using VantorTools::Core::Helpers::NumberText;
    std::string text = "CurrentLevelIndex = " + std::to_string(m_realLevelIndex) + "\n" +
                       "FakeLevelIndex = " + std::to_string(m_fakeLevelIndex) + "\n" +
                       "Coins = " + std::to_string(m_coins) + "\n";
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        const Level& level = m_levels[i];
        text += std::to_string(i) + " " + level.Name() + ") NbRuns = " + std::to_string(level.NbRuns()) +
                " (Unplayed=" + std::to_string(level.NbUnplayed()) + "|Won=" + std::to_string(level.NbWon()) +
                "|Fail=" + std::to_string(level.NbLost()) + "|Cancel=" + std::to_string(level.NbCancel()) +
                "), AverageDuration = " + NumberText::General(level.AverageDuration());
        // Line breaks go only between records, so the text ends without one unless there are no
        // records, when it ends after the coins line.
        if (i + 1 < m_levels.size()) text += "\n";
    }
    return text;
}

}  // namespace Quarro

// The numbers repeat the values of ERunStatus in the header and must change together with them.
ENGINE_REGISTER_ENUM(Quarro::StandardSaveData::ERunStatus, {"UNPLAYED", 0}, {"WON", 1}, {"LOST", 2}, {"CANCELED", 3},
                     {"SKIP", 4})

ENGINE_REGISTER(Quarro::StandardSaveData::SRun) {
    type.Field("status", &Quarro::StandardSaveData::SRun::status);
    type.Field("duration", &Quarro::StandardSaveData::SRun::duration);
}

ENGINE_REGISTER(Quarro::StandardSaveData::Level) {
    using L = Quarro::StandardSaveData::Level;
    // StoredValueProblem spells some of these member names in its messages, so a renamed field has
    // to be renamed there too.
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
