#pragma once
// Maps an unbounded sequence index (one per level played) onto the level data assets of a game.
#include "engine/Assets/Asset.h"

namespace VantorTools::LevelManager {

class LevelData;

class LevelSequence : public Engine::Asset {
public:
    // The level data asset of a sequence index, or none.
    virtual LevelData* GetLevel(int index) const = 0;

protected:
    LevelSequence() = default;
};

}  // namespace VantorTools::LevelManager
