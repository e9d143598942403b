#pragma once
// A list of levels played once in order, then looped from the reset index on:
// with 10 levels and reset index 3, indices 0-9 give levels 0-9, 10-16 give levels 3-9, and so on.
#include <vector>

#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

class LevelSequenceByLoop : public LevelSequence {
public:
    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    int MaxIndex() const { return NbLevels() - 1; }

    // None for a negative index, or when the list is empty or the reset index lies outside it.
    LevelData* GetLevel(int index) const override;
    // The number of loops begun after the first pass: 0 during the first pass.
    int GetNBLoop(int index) const;
    std::vector<SceneLevelData*> GetSceneLevelsData() const override;

    // Position in the level list of a sequence index, or -1 where GetLevel gives none.
    static int LoopPosition(int index, int count, int resetIndex);

private:
    ENGINE_REFLECTABLE();

    bool IsPlayable() const { return !m_levelsData.empty() && m_resetIndex >= 0 && m_resetIndex < NbLevels(); }

    std::vector<Engine::Ref<LevelData>> m_levelsData;
    int m_resetIndex = 0;
};

}  // namespace VantorTools::LevelManager
