#pragma once
#include <limits>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Vector.h"
#include "VantorTools/Core/Extensions/ComponentX.h"

namespace VantorTools::Core::Extensions {

class SceneObjectX {
public:
    // Depth first through the descendants when `recursively`.
    static void SetLayer(Engine::SceneObject& sceneObject, int layer, bool recursively) {
        sceneObject.SetLayer(layer);
        if (!recursively) return;
        for (Engine::Transform* child : sceneObject.GetTransform().Children()) SetLayer(child->Owner(), layer, true);
    }

    template <typename T>
    static T& GetOrAddComponent(Engine::SceneObject& sceneObject) {
        if (T* existing = sceneObject.GetComponent<T>()) return *existing;
        return sceneObject.AddComponent<T>();
    }

    // A new T on `sceneObject` with the fields of `componentToCopy`.
    template <typename T>
    static T& CopyComponent(Engine::SceneObject& sceneObject, const T& componentToCopy) {
        T& added = sceneObject.AddComponent<T>();
        ComponentX::CopyFieldsOf(added, componentToCopy);
        return added;
    }

    // The active T nearest to `center`; the first found wins ties; null when there is none.
    template <typename T>
    static T* FindClosestObjectsOfType(const Engine::Vector3& center) {
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        if (!runtime) return nullptr;
        T* closest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (T* candidate : runtime->FindObjectsOfType<T>()) {
            const float distance = Engine::SqrMagnitude(candidate->GetTransform().Position() - center);
            if (distance < best) {
                best = distance;
                closest = candidate;
            }
        }
        return closest;
    }
};

}  // namespace VantorTools::Core::Extensions
