#pragma once
// A level that is a template object, instantiated under the level manager. Its load finishes at once;
// it reports no progress.
#include "VantorTools/LevelManager/Levels/LevelData.h"
#include "engine/Assets/Prefab.h"
#include "engine/Core/Ref.h"

namespace VantorTools::LevelManager {

class TemplateLevelData : public LevelData {
public:
    void Load(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) override;
    // Deactivates and destroys the level's scene object when it is still there (the destruction takes
    // effect at the end of the frame), then calls the callback. ActiveLevelData is left as it is.
    void Unload(FinishCallback onFinishUnload) override;

private:
    ENGINE_REFLECTABLE();

    // The template object; its root carries a TemplateLevel.
    Engine::Ref<Engine::Prefab> m_levelRef;
};

}  // namespace VantorTools::LevelManager
