/*
 * Ties a loaded level's component to the level data that loaded it, and switches the level's root
 * objects on or off together.
 */
#include "VantorTools/LevelManager/Levels/Level.h"

#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

::VantorTools::LevelManager::LevelData* Level::LevelData() const { return m_levelData.Get(); }

void Level::SetLevelData(::VantorTools::LevelManager::LevelData* levelData) { m_levelData = levelData; }

void Level::SetActive(bool value) {
    for (const Engine::Ref<Engine::SceneObject>& root : m_rootSceneObjects) {
        // Empty refs are skipped; m_isActivated changes even when no root is left.
        if (root) root->SetActive(value);
    }
    m_isActivated = value;
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::Level) {}
