#pragma once
// The component on a loaded level's content: which level data loaded it and, for a level that is a scene
// of its own, the scene objects that make it up.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"

namespace VantorTools::LevelManager {

class LevelData;

class Level : public Engine::Component {
public:
    // The level data copy that loaded this level; set by the loading code.
    ::VantorTools::LevelManager::LevelData* LevelData() const;
    void SetLevelData(::VantorTools::LevelManager::LevelData* levelData);

    // The root scene objects of a scene level, in scene order; empty for a template-object level.
    const std::vector<Engine::Ref<Engine::SceneObject>>& RootSceneObjects() const { return m_rootSceneObjects; }
    void SetRootSceneObjects(std::vector<Engine::Ref<Engine::SceneObject>> roots) {
        m_rootSceneObjects = std::move(roots);
    }

    bool IsActivated() const { return m_isActivated; }
    // Sets every root scene object active or inactive, in order, then IsActivated.
    void SetActive(bool value);

protected:
    Level() = default;

private:
    Engine::Ref<::VantorTools::LevelManager::LevelData> m_levelData;
    std::vector<Engine::Ref<Engine::SceneObject>> m_rootSceneObjects;
    bool m_isActivated = false;
};

}  // namespace VantorTools::LevelManager
