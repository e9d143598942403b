#pragma once
// What a component type needs beside it on its object (a fade needs the canvas group it fades). The runtime adds
// a missing requirement when the component is added; for objects built from a file, once the whole batch is
// built, so that a requirement the file lists after the component is not added twice. Requirements are declared
// once per type at start-up (ENGINE_REQUIRE_COMPONENT), like type registrations, and hold for derived types too.
#include <type_traits>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Engine {

class ComponentRequirements {
public:
    template <typename Owner, typename Required>
    static bool Declare() {
        static_assert(std::is_base_of_v<Component, Owner> && std::is_base_of_v<Component, Required>,
                      "a requirement links two component types");
        Requirement requirement;
        requirement.applies = [](const Component& component) {
            return dynamic_cast<const Owner*>(&component) != nullptr;
        };
        if constexpr (std::is_base_of_v<Transform, Required>) {
            requirement.present = [](const SceneObject& object) {
                return dynamic_cast<const Required*>(&object.GetTransform()) != nullptr;
            };
            requirement.add = [](SceneObject& object) { object.UseTransform<Required>(); };
        } else {
            requirement.present = [](const SceneObject& object) { return object.GetComponent<Required>() != nullptr; };
            requirement.add = [](SceneObject& object) { object.AddComponent<Required>(); };
        }
        All().push_back(requirement);
        return true;
    }

    // Adds to the component's object what its type requires and the object lacks.
    static void Satisfy(Component& component);

private:
    struct Requirement {
        bool (*applies)(const Component&) = nullptr;
        bool (*present)(const SceneObject&) = nullptr;
        void (*add)(SceneObject&) = nullptr;
    };
    static std::vector<Requirement>& All();
};

}  // namespace Engine

#define ENGINE_REQUIRE_CONCAT_INNER(a, b) a##b
#define ENGINE_REQUIRE_CONCAT(a, b) ENGINE_REQUIRE_CONCAT_INNER(a, b)
// At namespace scope in the owner's source file: ENGINE_REQUIRE_COMPONENT(Game::Fader, Engine::CanvasGroup)
#define ENGINE_REQUIRE_COMPONENT(Owner, Required)                                    \
    namespace {                                                                      \
    [[maybe_unused]] const bool ENGINE_REQUIRE_CONCAT(g_requirement_, __COUNTER__) = \
        ::Engine::ComponentRequirements::Declare<Owner, Required>();                 \
    }
