#pragma once
// Level play as analytics events with fixed, zero-padded names, sent straight to the analytics service.
// Game code takes one LevelEvent per level index (cached for the whole run: the first creation's id
// stays), tells it when the level starts, completes or fails and what happened in it, and may split a
// level into numbered steps. Completions and failures also report the play time since the start.
//
//   Analytics::GetLevel(7, "").ProgressionStart();    // progression start "Level_0007"
#include <map>
#include <memory>
#include <string>

namespace VantorTools::NimboManager {

class Analytics {
public:
    class LevelEvent {
    public:
        class StepEvent {
        public:
            StepEvent(LevelEvent& owner, int stepIndex);

            const std::string& Index() const { return index; }  // "Part_0003"

            void CustomEvent(const std::string& eventName);
            void CustomEvent(const std::string& eventName, float eventValue);
            void ProgressionStart();
            void ProgressionComplete();
            void ProgressionFailed();
            void Reset();
            void Skip();

        private:
            void SendTime();

            LevelEvent& levelEvent;
            std::string index;
            float sessionPlaytimeStart = 0.0f;
        };

        LevelEvent(int levelIndex, const std::string& levelId);

        const std::string& Index() const { return index; }  // "Level_0007"
        const std::string& Id() const { return id; }        // "LvlId_<id>", or empty
        bool HasId() const { return hasId; }
        const std::string& World() const { return world; }
        const std::string& IndexAndWorld() const { return indexAndWorld; }
        bool HasWorld() const { return hasWorld; }

        void SetWorld(int worldIndex);
        // Cached per step index.
        StepEvent& GetStep(int stepIndex);

        void CustomEvent(const std::string& eventName);
        void CustomEvent(const std::string& eventName, float eventValue);
        void ProgressionStart();
        void ProgressionComplete();
        void ProgressionFailed();
        void Reset();
        void Skip();
        void Money(int value, int valueInWallet);
        void Score(int value);
        void Progression(int value);
        // The value is part of the identifier; the event carries no value.
        void PlayerPerformance(const std::string& name, int value);
        void PlayerPerformance(const std::string& name, float value);
        void PlayerPerformance(const std::string& name, const std::string& value);
        void IncrementalUpgrade(const std::string& name, int level);
        void IncrementalOfflineReward(int value);

    private:
        void SendTime();

        std::string index;
        std::string id;
        bool hasId = false;
        std::string world;
        std::string indexAndWorld;
        bool hasWorld = false;
        std::map<int, std::unique_ptr<StepEvent>> stepEvents;
        float sessionPlaytimeStart = 0.0f;
    };

    static void CustomEvent(const std::string& eventName);
    static void CustomEvent(const std::string& eventName, float eventValue);
    // The cached level event of `index`, made with `id` on first use.
    static LevelEvent& GetLevel(int index, const std::string& id);

    // The session play time of the play-time clock; 0 when there is no clock.
    static float SessionPlaytime();

    // Back to no level events, where each runtime starts.
    static void ResetLevelEvents() { levelEvents.clear(); }

private:
    // Class-wide, as the design has it: a level index keeps its event for the whole runtime.
    static inline std::map<int, std::unique_ptr<LevelEvent>> levelEvents;
};

}  // namespace VantorTools::NimboManager
