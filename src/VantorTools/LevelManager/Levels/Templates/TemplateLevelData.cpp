/*
 * Loads a level by instantiating its template under the level manager, all within the call, so the
 * finish callback runs before Load returns. A failed load is logged and never reaches that
 * callback; the manager, if there is one, hears of it through ReportLoadFailure.
 */
#include "VantorTools/LevelManager/Levels/Templates/TemplateLevelData.h"

#include "VantorTools/LevelManager/LevelManager.h"
#include "VantorTools/LevelManager/Levels/Templates/TemplateLevel.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::LevelManager {

void TemplateLevelData::Load(ProgressCallback, FinishCallback onFinishLoad) {
    LevelManager* manager = LevelManager::Instance();
    const Engine::Prefab* prefab = m_levelRef.Get();
    if (!manager || !prefab) {
        Engine::Log::Error("[LevelManager] (" + Name() +
                           ") : " + (prefab ? "no level manager to hold the level" : "no template object is set"));
        // With no manager there is nobody to report to, so the log entry is all that remains.
        if (manager) manager->ReportLoadFailure("'" + Name() + "' has no template object");
        return;
    }
    Engine::SceneObject* root = Engine::Instantiate(*prefab, &manager->GetTransform());
    TemplateLevel* level = root ? root->GetComponent<TemplateLevel>() : nullptr;
    if (!level) {
        Engine::Log::Error("[LevelManager] (" + Name() + ") : the template object '" + prefab->Name() +
                           "' has no level at its root");
        // The copy already hangs under the manager, so it is removed to leave nothing behind after
        // a failed load.
        if (root) Engine::Destroy(*root);
        manager->ReportLoadFailure("the template object '" + prefab->Name() + "' has no level at its root");
        return;
    }
    // Level, data and manager are linked before the callback, which may use any of them.
    SetLevel(level);
    level->SetLevelData(this);
    manager->SetActiveLevelData(this);
    if (onFinishLoad) onFinishLoad();
}

void TemplateLevelData::Unload(FinishCallback onFinishUnload) {
    if (::VantorTools::LevelManager::Level* level = Level()) {
        // Destruction waits for the end of the frame; without this the level would still be active
        // during the callback.
        level->Owner().SetActive(false);
        Engine::Destroy(level->Owner());
    }
    if (onFinishUnload) onFinishUnload();
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::TemplateLevelData) {
    using C = VantorTools::LevelManager::TemplateLevelData;
    type.Base<VantorTools::LevelManager::LevelData>();
    type.Field("m_levelRef", &C::m_levelRef);
}
