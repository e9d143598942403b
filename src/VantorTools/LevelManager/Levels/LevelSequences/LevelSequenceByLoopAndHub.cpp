/*
 * Answers negative indices with the hub and the others from a looping list, whose position comes
 * from LevelSequenceByLoop::LoopPosition, so both sequences loop alike.
 */
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoopAndHub.h"

#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

LevelData* LevelSequenceByLoopAndHub::GetLevel(int index) const {
    // Tested before the list is looked at, so the hub is returned even when the list is empty or
    // the reset index lies outside it.
    if (index < 0) return m_hubData.Get();
    const int position = LevelSequenceByLoop::LoopPosition(index, NbLevels(), m_resetIndex);
    return position < 0 ? nullptr : m_levelsData[static_cast<std::size_t>(position)].Get();
}

std::vector<SceneLevelData*> LevelSequenceByLoopAndHub::GetSceneLevelsData() const {
    std::vector<SceneLevelData*> levels;
    AppendSceneLevels(m_levelsData, levels);
    // A hub that is also in the list appears twice.
    AppendSceneLevel(m_hubData.Get(), levels);
    return levels;
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequenceByLoopAndHub) {
    using C = VantorTools::LevelManager::LevelSequenceByLoopAndHub;
    type.Base<VantorTools::LevelManager::LevelSequence>();
    type.Field("m_hubData", &C::m_hubData);
    type.Field("m_levelsData", &C::m_levelsData);
    type.Field("m_resetIndex", &C::m_resetIndex);
}
