/*
 * Gives the concrete sequences shared helpers that pick the scene levels out of their level lists
 * and append them to the caller's vector.
 */
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"

#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "VantorTools/LevelManager/Levels/Scenes/SceneLevelData.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

void LevelSequence::AppendSceneLevel(LevelData* level, std::vector<SceneLevelData*>& into) {
    // The cast gives null for an empty entry or a level of another kind, so neither is added.
    if (auto* scene = dynamic_cast<SceneLevelData*>(level)) into.push_back(scene);
}

void LevelSequence::AppendSceneLevels(const std::vector<Engine::Ref<LevelData>>& levels,
                                      std::vector<SceneLevelData*>& into) {
    for (const Engine::Ref<LevelData>& level : levels) AppendSceneLevel(level.Get(), into);
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelSequence) {}
