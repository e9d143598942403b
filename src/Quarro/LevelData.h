#pragma once
// The game's level description: a scene level whose only addition is to initialise the game level once
// its scene has been created.
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevelData.h"

namespace Quarro {

class LevelData final : public VantorTools::LevelManager::SceneLevelData {
public:
    void OnLevelCreated(VantorTools::LevelManager::Level* level) override;
};

}  // namespace Quarro
