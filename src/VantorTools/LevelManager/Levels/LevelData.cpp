/*
 * Forwards the non-virtual load and unload calls to the level kind's own Load and Unload, and
 * keeps the link from the level data to its level component.
 */
#include "VantorTools/LevelManager/Levels/LevelData.h"

#include "VantorTools/LevelManager/Levels/Level.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

::VantorTools::LevelManager::Level* LevelData::Level() const { return m_level.Get(); }

void LevelData::SetLevel(::VantorTools::LevelManager::Level* level) { m_level = level; }

void LevelData::LoadLevel(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) {
    Load(std::move(onProgressLoad), std::move(onFinishLoad));
}

void LevelData::UnloadLevel(FinishCallback onFinishUnload) { Unload(std::move(onFinishUnload)); }

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelData) {
    // Only the identifier is registered; m_level is filled in at run time through SetLevel.
    type.Field("m_id", &VantorTools::LevelManager::LevelData::m_id);
}
