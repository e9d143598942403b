#pragma once
// Scene files and prefab trees: reading them into live objects, and writing live objects back.
//
// An object:   {"id": 1, "name": "Player", "active": true, "layer": "Player", "tag": "Player",
//               "transform": {"position": [x,y,z], "rotation": [x,y,z] (degrees) or [x,y,z,w], "scale": [x,y,z]},
//               "components": [{"type": "Quarro::Player", "id": 2, "enabled": true, "fields": {...}}],
//               "children": [ ... ]}
// A prefab instance: {"prefab": "Enemy", "id": 5, "name"/"active"/"layer"/"tag"/"transform": overrides,
//               "overrides": [{"path": "Model", "type": "Engine::Animator", "index": 0, "fields": {...}}],
//               "components": [...added...], "children": [...added...]}
// A scene:     {"name": "Main", "objects": [ ... ]}
// References in fields: {"ref": id} (an object or component of the same file; an object's id reaches its
// component of the field's type), {"ref": id, "path": "Model/Hand"} (below a prefab instance),
// {"asset": "Name"}, or null.
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Json.h"

namespace Engine {

class Prefab;
class Transform;

struct SceneLoadResult {
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;  // also logged, one line each
};

class SceneFile {
public:
    // Builds the objects of a scene document into `scene`; creation steps run when all are built.
    static SceneLoadResult Load(const Json& document, const std::string& fileName, SceneId scene);
    static SceneLoadResult LoadFile(const std::string& path, SceneId scene);

    // One object tree (a prefab's or a clone's) under `parent`, or as a root of the active scene.
    static SceneObject* Instantiate(const Json& objectNode, const std::string& fileName, Transform* parent,
                                    std::vector<std::string>* errors = nullptr);

    // The tree below `root` as an object node; references inside it become ids, others stay live.
    static Json Write(const SceneObject& root);
    static Json WriteScene(SceneId scene, const std::string& name);
};

// Copies of prefabs and live objects; the copy's root is named "<name>(Clone)".
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

}  // namespace Engine
