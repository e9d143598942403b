#pragma once
// The looping sequence with a hub level, which answers every negative index.
#include <vector>

#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "VantorTools/LevelManager/Levels/LevelSequences/LevelSequence.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

class LevelSequenceByLoopAndHub : public LevelSequence {
public:
    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    int MaxIndex() const { return NbLevels() - 1; }

    // The hub for a negative index; otherwise as the looping sequence (none when the list cannot loop).
    LevelData* GetLevel(int index) const override;
    // The scene levels of the list, then the hub when it is one.
    std::vector<SceneLevelData*> GetSceneLevelsData() const override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<LevelData> m_hubData;
    std::vector<Engine::Ref<LevelData>> m_levelsData;
    int m_resetIndex = 0;
};

}  // namespace VantorTools::LevelManager
