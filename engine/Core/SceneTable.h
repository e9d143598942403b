#pragma once
// The scenes of one runtime and the ordered root objects of each. One scene is active (new objects go
// there); the persistent scene, made on first use, survives scene loads and is never the active one.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"

namespace Engine {

class SceneTable {
public:
    SceneId Create(std::string name, std::string path = {}, int buildIndex = -1);
    SceneInfo* Find(SceneId scene);
    const SceneInfo* Find(SceneId scene) const;
    // `scene`, else the active scene, else a new "Untitled" one that becomes active.
    SceneInfo& FindOrActive(SceneId scene);
    // Forgets `scene`; when it was the active one, the first other scene that is not the persistent one is.
    void Remove(SceneId scene);
    const std::vector<std::unique_ptr<SceneInfo>>& All() const { return m_scenes; }

    SceneId Active() const { return m_active; }
    bool SetActive(SceneId scene);
    SceneId Persistent();

    // Puts `object` among the roots of `scene` (as FindOrActive picks it) at `index` (the end when out of
    // range); returns the scene it went to.
    SceneId AddRoot(SceneObject& object, SceneId scene, int index);
    void RemoveRoot(const SceneObject& object);
    int RootIndex(const SceneObject& object) const;
    std::vector<SceneObject*> Roots(SceneId scene) const;

private:
    std::vector<std::unique_ptr<SceneInfo>> m_scenes;
    SceneId m_active;
    SceneId m_persistent;
    int m_nextId = 1;
};

}  // namespace Engine
