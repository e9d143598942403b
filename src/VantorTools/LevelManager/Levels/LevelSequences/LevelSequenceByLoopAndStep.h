#pragma once
// Loops made of steps: each loop starts at a sequence index, walks its steps in turn, and each step plays
// its levels in an order shuffled reproducibly from the sequence's seed, a new order every pass.
#include <map>
#include <vector>

#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

class LevelSequenceByLoopAndStep : public LevelSequence {
public:
    class Step {
    public:
        int LevelCount() const { return static_cast<int>(m_levels.size()); }
        // The level of sequence index `_index` in this step's shuffled order for that pass; none when empty.
        LevelData* GetLevel(int _index, int _seed) const;
        // The `index`-th level as listed, or none.
        LevelData* GetLevel(int index) const;

        std::vector<Engine::Ref<LevelData>> m_levels;
    };

    class Loop {
    public:
        int LevelMin() const { return m_levelMin; }
        int NumberOfStep() const { return static_cast<int>(m_steps.size()); }
        // None when the loop has no step.
        LevelData* GetLevel(int _index, int _seed) const;
        const Step* GetStep(int index) const;

        int m_levelMin = 0;
        std::vector<Step> m_steps;
    };

    LevelData* GetLevel(int _index) const override;
    std::vector<SceneLevelData*> GetSceneLevelsData() const override;

    // A copy of `_list` reordered from `_seed`; always starts with the list's first element.
    template <typename T>
    static std::vector<T> ShuffleOrdered(const std::vector<T>& _list, int _seed);

    const std::vector<Loop>& Loops() const { return m_loops; }
    LevelData* CachedLevel() const { return m_cachedLevel.Get(); }

private:
    ENGINE_REFLECTABLE();

    static unsigned ShuffleDraw(int seed);

    Engine::Ref<LevelData> m_defaultlevel;
    int m_seed = 0;
    std::vector<Loop> m_loops;
    mutable std::map<int, Engine::Ref<LevelData>> m_cachedLevels;
    mutable Engine::Ref<LevelData> m_cachedLevel;
};

template <typename T>
std::vector<T> LevelSequenceByLoopAndStep::ShuffleOrdered(const std::vector<T>& _list, int _seed) {
    std::vector<T> working = _list;
    std::vector<T> result;
    result.reserve(working.size());
    const unsigned a = ShuffleDraw(_seed);
    std::size_t p = 0;
    while (!working.empty()) {
        result.push_back(working[p]);
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(p));
        if (working.empty()) break;
        p = a % working.size();
    }
    return result;
}

}  // namespace VantorTools::LevelManager
