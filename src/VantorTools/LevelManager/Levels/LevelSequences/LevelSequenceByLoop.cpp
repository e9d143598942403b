/*
 * Turns a sequence index into a place in the level list, first straight through and then round the
 * part from the reset index on. LoopPosition does the arithmetic for GetLevel.
 */
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

int LevelSequenceByLoop::LoopPosition(int index, int count, int resetIndex) {
    // Requiring resetIndex < count also keeps the divisor below at 1 or more.
    if (index < 0 || count <= 0 || resetIndex < 0 || resetIndex >= count) return -1;
    if (index < count) return index;
    // With 10 levels and reset index 3, index 18 gives 3 + 8 % 7 = 4.
    return resetIndex + (index - count) % (count - resetIndex);
}

LevelData* LevelSequenceByLoop::GetLevel(int index) const {
    const int position = LoopPosition(index, NbLevels(), m_resetIndex);
    return position < 0 ? nullptr : m_levelsData[static_cast<std::size_t>(position)].Get();
}

int LevelSequenceByLoop::GetNBLoop(int index) const {
    if (!IsPlayable() || index < NbLevels()) return 0;
    // Same numbers: index 10 gives 7 / 7 = 1, index 16 still 13 / 7 = 1, index 17 gives 2.
    return (index - m_resetIndex) / (NbLevels() - m_resetIndex);
}

std::vector<SceneLevelData*> LevelSequenceByLoop::GetSceneLevelsData() const {
    std::vector<SceneLevelData*> levels;
    AppendSceneLevels(m_levelsData, levels);
    return levels;
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequenceByLoop) {
    using C = VantorTools::LevelManager::LevelSequenceByLoop;
    type.Base<VantorTools::LevelManager::LevelSequence>();
    type.Field("m_levelsData", &C::m_levelsData);
    type.Field("m_resetIndex", &C::m_resetIndex);
}
