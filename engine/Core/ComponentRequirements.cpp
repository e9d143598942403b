#include "engine/Core/ComponentRequirements.h"

namespace Engine {

std::vector<ComponentRequirements::Requirement>& ComponentRequirements::All() {
    // process-wide: filled during static initialisation only, as the types register; read-only afterwards.
    static std::vector<Requirement> requirements;
    return requirements;
}

void ComponentRequirements::Satisfy(Component& component) {
    if (component.IsDestroyPending()) return;
    SceneObject& object = component.Owner();
    for (const Requirement& requirement : All()) {
        if (requirement.applies(component) && !requirement.present(object)) requirement.add(object);
    }
}

}  // namespace Engine
