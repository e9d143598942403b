#pragma once
// The game's level description: a scene level whose only addition is to initialise the game level once
// its scene has been created. It also names the level's music loop (a clip of assets/audio).
#include <string>

#include "VantorTools/LevelManager/Levels/Scenes/SceneLevelData.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class LevelData final : public VantorTools::LevelManager::SceneLevelData {
public:
    void OnLevelCreated(VantorTools::LevelManager::Level* level) override;

    // The loop played while the level runs; empty: the game's default loop.
    const std::string& Music() const { return m_music; }
    void SetMusic(std::string music) { m_music = std::move(music); }

private:
    ENGINE_REFLECTABLE();

    std::string m_music;
};

}  // namespace Quarro
