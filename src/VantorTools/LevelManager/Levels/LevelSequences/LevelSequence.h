#pragma once
// Maps an unbounded sequence index (one per level played) onto the level data assets of a game.
#include <vector>

#include "engine/Assets/Asset.h"
#include "engine/Core/Ref.h"

namespace VantorTools::LevelManager {

class LevelData;
class SceneLevelData;

class LevelSequence : public Engine::Asset {
public:
    // The level data asset of a sequence index, or none.
    virtual LevelData* GetLevel(int index) const = 0;
    // Every level of the sequence that is a scene level, in sequence order.
    virtual std::vector<SceneLevelData*> GetSceneLevelsData() const = 0;

protected:
    LevelSequence() = default;

    // The scene levels among `levels`, in order, repeats kept.
    static void AppendSceneLevels(const std::vector<Engine::Ref<LevelData>>& levels,
                                  std::vector<SceneLevelData*>& into);
    static void AppendSceneLevel(LevelData* level, std::vector<SceneLevelData*>& into);
};

}  // namespace VantorTools::LevelManager
