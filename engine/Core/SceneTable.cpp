/*
 * Owns the scenes of a runtime and keeps the active and persistent ones as ids, looked up again at
 * each use. Root objects are held as plain pointers, so removing a scene drops its list without
 * destroying them. Adding a root falls back to the active scene, and makes one if there is none.
 */
#include "engine/Core/SceneTable.h"

#include <algorithm>

namespace Engine {

SceneId SceneTable::Create(std::string name, std::string path, int buildIndex) {
    auto scene = std::make_unique<SceneInfo>();
    // Ids count up from 1 and are not reused, so a default SceneId (0) or that of a removed scene
    // finds nothing.
    scene->id = SceneId{m_nextId++};
    scene->name = std::move(name);
    scene->path = std::move(path);
    scene->buildIndex = buildIndex;
    const SceneId id = scene->id;
    m_scenes.push_back(std::move(scene));
    if (!Find(m_active)) m_active = id;
    return id;
}

SceneInfo* SceneTable::Find(SceneId scene) {
    for (auto& info : m_scenes) {
        if (info->id == scene) return info.get();
    }
    return nullptr;
}

const SceneInfo* SceneTable::Find(SceneId scene) const {
    for (const auto& info : m_scenes) {
        if (info->id == scene) return info.get();
    }
    return nullptr;
}

SceneInfo& SceneTable::FindOrActive(SceneId scene) {
    if (SceneInfo* info = Find(scene)) return *info;
    if (SceneInfo* active = Find(m_active)) return *active;
    m_active = Create("Untitled");
    // Create appends, so the new scene is the last.
    return *m_scenes.back();
}

void SceneTable::Remove(SceneId scene) {
    std::erase_if(m_scenes, [&](const std::unique_ptr<SceneInfo>& entry) { return entry->id == scene; });
    if (m_active != scene) return;
    // Stays at 0 when only the persistent scene, or none, is left; the next Create then makes its
    // scene active.
    m_active = SceneId{};
    for (const auto& other : m_scenes) {
        if (other->id != m_persistent) {
            m_active = other->id;
            return;
        }
    }
}

bool SceneTable::SetActive(SceneId scene) {
    if (!Find(scene) || scene == m_persistent) return false;
    m_active = scene;
    return true;
}

SceneId SceneTable::Persistent() {
    if (!Find(m_persistent)) {
        // Create would make the persistent scene active if there were no active one, so the old
        // value is put back. In an empty table the persistent scene gets id 1, active returns to
        // 0, and "Untitled" becomes active with id 2.
        const SceneId active = m_active;
        m_persistent = Create("DontDestroyOnLoad");
        m_active = active;
        if (!Find(m_active)) m_active = Create("Untitled");
    }
    return m_persistent;
}

SceneId SceneTable::AddRoot(SceneObject& object, SceneId scene, int index) {
    SceneInfo& info = FindOrActive(scene);
    auto& roots = info.roots;
    const int count = static_cast<int>(roots.size());
    // With 3 roots, -1 and 5 both give 3, the end.
    const int at = index < 0 || index > count ? count : index;
    roots.insert(roots.begin() + at, &object);
    return info.id;
}

void SceneTable::RemoveRoot(const SceneObject& object) {
    for (auto& info : m_scenes) {
        auto& roots = info->roots;
        auto it = std::find(roots.begin(), roots.end(), &object);
        if (it != roots.end()) {
            roots.erase(it);
            return;
        }
    }
}

int SceneTable::RootIndex(const SceneObject& object) const {
    for (const auto& info : m_scenes) {
        const auto& roots = info->roots;
        auto it = std::find(roots.begin(), roots.end(), &object);
        if (it != roots.end()) return static_cast<int>(it - roots.begin());
    }
    // An object that is no root gives 0 too, the same as a first root.
    return 0;
}

std::vector<SceneObject*> SceneTable::Roots(SceneId scene) const {
    const SceneInfo* info = Find(scene);
    return info ? info->roots : std::vector<SceneObject*>{};
}

}  // namespace Engine
