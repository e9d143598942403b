#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequenceByLoop.h"

#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

LevelData* LevelSequenceByLoop::GetLevel(int index) const {
    if (index < 0 || !IsPlayable()) return nullptr;
    const int count = NbLevels();
    if (index < count) return m_levelsData[static_cast<std::size_t>(index)].Get();
    const int position = m_resetIndex + (index - count) % (count - m_resetIndex);
    return m_levelsData[static_cast<std::size_t>(position)].Get();
}

int LevelSequenceByLoop::GetNBLoop(int index) const {
    if (!IsPlayable() || index < NbLevels()) return 0;
    return (index - m_resetIndex) / (NbLevels() - m_resetIndex);
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequenceByLoop) {
    using C = VantorTools::LevelManager::LevelSequenceByLoop;
    type.Base<VantorTools::LevelManager::LevelSequence>();
    type.Field("m_levelsData", &C::m_levelsData);
    type.Field("m_resetIndex", &C::m_resetIndex);
}
