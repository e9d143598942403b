/*
 * Builds colon-separated event names from level, world and step, and hands them to the current
 * analytics service. GetLevel and GetStep create their objects on first use and cache them by
 * index, so start times and worlds persist between calls. A start stores the session play time,
 * and a completion or failure sends the difference as a "Time:" event. Call ProgressionStart
 * first, since that stored value is what the time is measured from.
 */
#include "VantorTools/NimboManager/Analytics.h"

#include "VantorTools/Core/Helpers/NumberText.h"
#include "VantorTools/NimboManager/Analyticss/AnalyticsTime.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Services/AnalyticsService.h"

namespace VantorTools::NimboManager {

namespace {

using Core::Helpers::NumberText;
using Engine::ProgressionStatus;

// Looked up for each event rather than stored, so an event goes to whichever service is current
// when it is sent.
Engine::AnalyticsService& Service() { return Engine::AnalyticsService::Current(); }

// The constant exists only for its initialiser, which registers the reset during static
// initialisation. The cache is static, so without the reset the ids, worlds and start times of one
// runtime would carry over into the next.
[[maybe_unused]] const bool g_levelEventsResetWithEachRuntime = Engine::RuntimeInitialize::Register(
    Engine::InitializePhase::RuntimeStart, 0, [] { Analytics::ResetLevelEvents(); });

}  // namespace

// ---------------------------------------------------------------- Analytics

void Analytics::CustomEvent(const std::string& eventName) { Service().DesignEvent(eventName); }

void Analytics::CustomEvent(const std::string& eventName, float eventValue) {
    Service().DesignEvent(eventName, eventValue);
}

Analytics::LevelEvent& Analytics::GetLevel(int index, const std::string& id) {
    // Indexing the map adds an empty slot for a new level, which the next line fills. The id
    // counts only then: GetLevel(7, "a") followed by GetLevel(7, "b") returns the event with
    // "LvlId_a". The returned reference is valid until ResetLevelEvents.
    std::unique_ptr<LevelEvent>& entry = levelEvents[index];
    if (!entry) entry = std::make_unique<LevelEvent>(index, id);
    return *entry;
}

float Analytics::SessionPlaytime() {
    const Analyticss::AnalyticsTime* clock = Analyticss::AnalyticsTime::Instance();
    return clock ? clock->SessionPlaytime() : 0.0f;
}

// ---------------------------------------------------------------- LevelEvent

Analytics::LevelEvent::LevelEvent(int levelIndex, const std::string& levelId)
    : index("Level_" + NumberText::ZeroPadded(levelIndex, 4)), hasId(!levelId.empty()) {
    if (hasId) id = "LvlId_" + levelId;
    // Until SetWorld is called, events that use this name carry the level alone: a score on level
    // 7 goes out as "Score:Level_0007", and after SetWorld(2) as "Score:Level_0007:World_0002".
    indexAndWorld = index;
}

void Analytics::LevelEvent::SetWorld(int worldIndex) {
    world = "World_" + NumberText::ZeroPadded(worldIndex, 4);
    // Rebuilt from the index each time, so a second call replaces the world instead of appending
    // another.
    indexAndWorld = index + ":" + world;
    hasWorld = true;
}

Analytics::LevelEvent::StepEvent& Analytics::LevelEvent::GetStep(int stepIndex) {
    std::unique_ptr<StepEvent>& entry = stepEvents[stepIndex];
    // The step keeps a reference to this level event, which also owns it, so the reference stays
    // valid for the step's whole life.
    if (!entry) entry = std::make_unique<StepEvent>(*this, stepIndex);
    return *entry;
}

void Analytics::LevelEvent::CustomEvent(const std::string& eventName) {
    Service().DesignEvent(index + ":" + eventName);
}

void Analytics::LevelEvent::CustomEvent(const std::string& eventName, float eventValue) {
    Service().DesignEvent(index + ":" + eventName, eventValue);
}

void Analytics::LevelEvent::ProgressionStart() {
    Service().ProgressionEvent(ProgressionStatus::Start, index);
    // A level with an id is reported twice, once by index and once by id, here and on completion
    // and failure.
    if (hasId) Service().ProgressionEvent(ProgressionStatus::Start, id);
    sessionPlaytimeStart = SessionPlaytime();
}

void Analytics::LevelEvent::ProgressionComplete() {
    Service().ProgressionEvent(ProgressionStatus::Complete, index);
    if (hasId) Service().ProgressionEvent(ProgressionStatus::Complete, id);
    SendTime();
}

void Analytics::LevelEvent::ProgressionFailed() {
    Service().ProgressionEvent(ProgressionStatus::Fail, index);
    if (hasId) Service().ProgressionEvent(ProgressionStatus::Fail, id);
    SendTime();
}

void Analytics::LevelEvent::SendTime() {
    // A start at 120 s and a completion at 165 s send "Time:Level_0007" with 45. The start value
    // is not cleared, so a failure and a later completion without a new start both count from the
    // same moment.
    Service().DesignEvent("Time:" + index, SessionPlaytime() - sessionPlaytimeStart);
}

void Analytics::LevelEvent::Reset() { Service().DesignEvent("Reset:" + index); }

void Analytics::LevelEvent::Skip() { Service().DesignEvent("Skip:" + index); }

void Analytics::LevelEvent::Money(int value, int valueInWallet) {
    // Amounts travel as float, which holds whole numbers exactly only up to 16,777,216; larger
    // ones may be rounded.
    Service().DesignEvent("ClaimableMoney:" + indexAndWorld, static_cast<float>(value));
    Service().DesignEvent("TotalMoney:" + indexAndWorld, static_cast<float>(valueInWallet));
}

void Analytics::LevelEvent::Score(int value) {
    Service().DesignEvent("Score:" + indexAndWorld, static_cast<float>(value));
}

void Analytics::LevelEvent::Progression(int value) {
    Service().DesignEvent("Progression:" + indexAndWorld, static_cast<float>(value));
}

void Analytics::LevelEvent::PlayerPerformance(const std::string& name, int value) {
    PlayerPerformance(name, std::to_string(value));
}

void Analytics::LevelEvent::PlayerPerformance(const std::string& name, float value) {
    PlayerPerformance(name, NumberText::General(value));
}

void Analytics::LevelEvent::PlayerPerformance(const std::string& name, const std::string& value) {
    // The numeric overloads end up here with the value as text: ("Stars", 3) on level 7 without a
    // world sends "PlayerPerformance:Level_0007:Stars:3".
    Service().DesignEvent("PlayerPerformance:" + indexAndWorld + ":" + name + ":" + value);
}

void Analytics::LevelEvent::IncrementalUpgrade(const std::string& name, int level) {
    // The upgrade level is part of the name too: ("Speed", 4) sends "SpeedLvl:Level_0007:4".
    Service().DesignEvent(name + "Lvl:" + indexAndWorld + ":" + std::to_string(level));
}

void Analytics::LevelEvent::IncrementalOfflineReward(int value) {
    Service().DesignEvent("OfflineReward:" + indexAndWorld, static_cast<float>(value));
}

// ---------------------------------------------------------------- StepEvent

Analytics::LevelEvent::StepEvent::StepEvent(LevelEvent& owner, int stepIndex)
    : levelEvent(owner), index("Part_" + NumberText::ZeroPadded(stepIndex, 4)) {}

void Analytics::LevelEvent::StepEvent::CustomEvent(const std::string& eventName) {
    // Steps use the level's plain index, so a world set on the level does not appear in their
    // names.
    Service().DesignEvent(levelEvent.index + ":" + index + ":" + eventName);
}

void Analytics::LevelEvent::StepEvent::CustomEvent(const std::string& eventName, float eventValue) {
    Service().DesignEvent(levelEvent.index + ":" + index + ":" + eventName, eventValue);
}

void Analytics::LevelEvent::StepEvent::ProgressionStart() {
    // Level and step go as two separate arguments in a single event; the level's id is not
    // reported for steps.
    Service().ProgressionEvent(ProgressionStatus::Start, levelEvent.index, index);
    // Each step has its own start, so timing a step leaves the level's timing alone.
    sessionPlaytimeStart = SessionPlaytime();
}

void Analytics::LevelEvent::StepEvent::ProgressionComplete() {
    Service().ProgressionEvent(ProgressionStatus::Complete, levelEvent.index, index);
    SendTime();
}

void Analytics::LevelEvent::StepEvent::ProgressionFailed() {
    Service().ProgressionEvent(ProgressionStatus::Fail, levelEvent.index, index);
    SendTime();
}

void Analytics::LevelEvent::StepEvent::SendTime() {
    Service().DesignEvent("Time:" + levelEvent.index + ":" + index, SessionPlaytime() - sessionPlaytimeStart);
}

void Analytics::LevelEvent::StepEvent::Reset() { Service().DesignEvent("Reset:" + levelEvent.index + ":" + index); }

void Analytics::LevelEvent::StepEvent::Skip() { Service().DesignEvent("Skip:" + levelEvent.index + ":" + index); }

}  // namespace VantorTools::NimboManager
