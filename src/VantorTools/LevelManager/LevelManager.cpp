/*
 * Loads levels by cloning their LevelData and loading the clone, so the data in the sequence is
 * not itself loaded. Both LoadLevel overloads go through Request, which records the load and, when
 * autoUnload is set and a level is active, has that level unloaded before AddLevel runs. AddLevel
 * clones, starts the load and keeps the clone in m_loadedLevels, which owns it; Unload later finds
 * it there by Id. Both lists are held to kKeptLoads by dropping an old entry.
 */
#include "VantorTools/LevelManager/LevelManager.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"
#include "engine/Reflection/TypeRegistry.h"

namespace VantorTools::LevelManager {

::VantorTools::LevelManager::Level* LevelManager::ActiveLevel() const {
    const LevelData* active = ActiveLevelData();
    return active ? active->Level() : nullptr;
}

LevelData* LevelManager::GetLoadedLevelDataAt(int index) const {
    if (index < 0 || index >= LoadedLevelDataCount()) return nullptr;
    // The caller only borrows the pointer: the manager owns the copy and can drop it when later
    // loads push it out.
    return m_loadedLevels[static_cast<std::size_t>(index)].get();
}

void LevelManager::LoadLevel(int index, StartCallback onStartLoad, ProgressCallback onProgressLoad,
                             FinishCallback onFinishLoad, bool autoUnload) {
    Request(index, nullptr, std::move(onStartLoad), std::move(onProgressLoad), std::move(onFinishLoad), autoUnload);
}

void LevelManager::LoadLevel(LevelData* levelData, StartCallback onStartLoad, ProgressCallback onProgressLoad,
                             FinishCallback onFinishLoad, bool autoUnload) {
    // -1 marks a load by data rather than by position; it is also the level number that a failure
    // report then shows.
    Request(-1, levelData, std::move(onStartLoad), std::move(onProgressLoad), std::move(onFinishLoad), autoUnload);
}

void LevelManager::Request(int index, Engine::Ref<LevelData> given, StartCallback onStartLoad,
                           ProgressCallback onProgressLoad, FinishCallback onFinishLoad, bool autoUnload) {
    // The callbacks are passed without std::move because AddLevel or the unload closure still
    // needs them.
    m_loadingLevelsInfo.emplace_back(index, onStartLoad, onProgressLoad, onFinishLoad);
    if (m_loadingLevelsInfo.size() > kKeptLoads) m_loadingLevelsInfo.erase(m_loadingLevelsInfo.begin());
    LevelData* active = ActiveLevelData();
    if (!active || !autoUnload) {
        AddLevel(index, given.Get(), onStartLoad, onProgressLoad, onFinishLoad);
        return;
    }
    // The unload may finish in a later frame; by then this manager or the given data may be gone.
    active->Unload([self = Engine::Ref<LevelManager>(this), index, given, onStartLoad, onProgressLoad, onFinishLoad] {
        if (self) self->AddLevel(index, given.Get(), onStartLoad, onProgressLoad, onFinishLoad);
    });
}

void LevelManager::AddLevel(int index, LevelData* given, const StartCallback& onStartLoad,
                            const ProgressCallback& onProgressLoad, const FinishCallback& onFinishLoad) {
    m_loadingIndex = index;
    // Runs before the checks below, so a load that fails has still been announced as started.
    if (onStartLoad) onStartLoad();
    const ::VantorTools::LevelManager::LevelSequence* sequence = LevelSequence();
    // The sequence is required even when the caller gave the data.
    if (!sequence) return ReportLoadFailure("the level manager has no level sequence");
    const LevelData* original = given ? given : sequence->GetLevel(index);
    if (!original) return ReportLoadFailure("the level sequence has no level data for it");
    std::unique_ptr<Engine::Object> cloned = Engine::TypeRegistry::Instance().Clone(*original);
    auto* copy = dynamic_cast<LevelData*>(cloned.get());
    if (!copy) return ReportLoadFailure("the level data '" + original->Name() + "' cannot be copied");
    // Ownership passes to `owned` only once the cast has succeeded; after a failed cast `cloned`
    // still frees the object.
    cloned.release();
    std::unique_ptr<LevelData> owned(copy);
    owned->Load(onProgressLoad, onFinishLoad);
    m_loadedLevels.push_back(std::move(owned));
    // One copy is added per call, so dropping one is enough to get back to the limit. The new copy
    // is last, so older ones are considered first.
    if (m_loadedLevels.size() > kKeptLoads) {
        // The oldest copy that is not the active level's goes (its routines hold it by handle).
        for (auto it = m_loadedLevels.begin(); it != m_loadedLevels.end(); ++it) {
            if (it->get() != ActiveLevelData()) {
                m_loadedLevels.erase(it);
                break;
            }
        }
    }
}

void LevelManager::ReportLoadFailure(const std::string& reason) {
    Engine::Log::Error("[LevelManager] Error, the level " + std::to_string(m_loadingIndex) +
                       " cannot be loaded: " + reason);
    m_onLoadFailed.Invoke(m_loadingIndex, reason);
}

bool LevelManager::Unload(int index, FinishCallback onFinishUnload) {
    const ::VantorTools::LevelManager::LevelSequence* sequence = LevelSequence();
    const LevelData* original = sequence ? sequence->GetLevel(index) : nullptr;
    if (original) {
        for (const std::unique_ptr<LevelData>& loaded : m_loadedLevels) {
            // A copy is a different object from its original, so they are matched by Id, not by
            // address; with several copies of one level, the oldest match is unloaded.
            if (loaded->Id() == original->Id()) {
                loaded->Unload(std::move(onFinishUnload));
                return true;
            }
        }
    }
    const char* reason = !sequence   ? "the level manager has no level sequence"
                         : !original ? "the level sequence has no level data for it"
                                     : "no copy of it is loaded";
    Engine::Log::Warning("[LevelManager] The level " + std::to_string(index) + " cannot be unloaded: " + reason);
    // onFinishUnload is not called on this path.
    return false;
}

}  // namespace VantorTools::LevelManager

ENGINE_REGISTER(VantorTools::LevelManager::LevelManager) {
    type.Field("m_levelSequence", &VantorTools::LevelManager::LevelManager::m_levelSequence);
}
