/*
 * Lists a transform's children, optionally filtered by component, and destroys the scene objects
 * found that way. Both destroy methods first collect their targets through the matching getter.
 */
#pragma once
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace VantorTools::Core::Extensions {

class TransformX {
public:
    static std::vector<Engine::Transform*> GetOnlyChildren(const Engine::Transform& container) {
        return container.Children();
    }
    template <typename T>
    static std::vector<T*> GetOnlyChildrenOfType(const Engine::Transform& container) {
        std::vector<T*> found;
        for (Engine::Transform* child : container.Children()) {
            // A child contributes at most one entry, however many T it carries, and children
            // without a T are skipped.
            if (T* component = child->Owner().template GetComponent<T>()) found.push_back(component);
        }
        return found;
    }
    static void SafeDestroyChildren(const Engine::Transform& container, bool forceImmediate = false) {
        static_cast<void>(forceImmediate);
        // The loop runs over the returned vector, not the container's own list, so changes to that
        // list cannot disturb it.
        for (Engine::Transform* child : GetOnlyChildren(container)) Engine::Destroy(child->Owner());
    }
    template <typename T>
    static void SafeDestroyChildrenOfType(const Engine::Transform& container, bool forceImmediate = false) {
        static_cast<void>(forceImmediate);
        // The whole scene object that owns the component is destroyed, not just the component.
        for (T* component : GetOnlyChildrenOfType<T>(container)) Engine::Destroy(component->Owner());
    }
};

}  // namespace VantorTools::Core::Extensions
