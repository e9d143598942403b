#pragma once
// A level's description, set in the editor. The level kinds (template objects, scenes) decide how their
// level is brought into the scene and removed again; the level manager only works on copies of it.
#include <functional>
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Core/Ref.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::LevelManager {

class Level;

class LevelData : public Engine::Asset {
public:
    using ProgressCallback = std::function<void(float progress)>;
    using FinishCallback = std::function<void()>;

    // The level's identifier; the run record keys its per-level history on it.
    const std::string& Id() const { return m_id; }

    // The level component of this level once loaded; none before.
    ::VantorTools::LevelManager::Level* Level() const;
    void SetLevel(::VantorTools::LevelManager::Level* level);

    // Brings the level into the scene. The progress callback (optional) hears values in [0, 1] while
    // working; once the level is in place the kind sets LevelManager's ActiveLevelData to this level data and
    // calls the finish callback (optional).
    virtual void Load(ProgressCallback onProgressLoad, FinishCallback onFinishLoad) = 0;
    // Removes the level from the scene, then calls the callback (optional).
    virtual void Unload(FinishCallback onFinishUnload) = 0;

    void LoadLevel(ProgressCallback onProgressLoad, FinishCallback onFinishLoad);
    void UnloadLevel(FinishCallback onFinishUnload);

protected:
    LevelData() = default;

private:
    ENGINE_REFLECTABLE();

    std::string m_id;
    Engine::Ref<::VantorTools::LevelManager::Level> m_level;
};

}  // namespace VantorTools::LevelManager
