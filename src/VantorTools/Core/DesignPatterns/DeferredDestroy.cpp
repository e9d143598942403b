/*
 * Destroys a target through the runtime while a frame is stepping; otherwise switches it off and
 * queues it for OnInput to destroy.
 */
#include "VantorTools/Core/DesignPatterns/DeferredDestroy.h"

#include "engine/Core/Component.h"
#include "engine/Core/SceneObject.h"

namespace VantorTools::Core::DesignPatterns {

void DeferredDestroy::Destroy(Engine::Object& target) {
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    if (!runtime || target.IsDestroyPending()) return;
    if (runtime->IsStepping()) {
        runtime->Destroy(target);
        return;
    }
    if (auto* object = dynamic_cast<Engine::SceneObject*>(&target)) {
        object->SetActive(false);
    } else if (auto* component = dynamic_cast<Engine::Component*>(&target)) {
        component->SetEnabled(false);
    }
    runtime->Service<DeferredDestroy>().m_pending.emplace_back(&target);
}

void DeferredDestroy::OnInput() {
    if (m_pending.empty()) return;
    std::vector<Engine::Ref<Engine::Object>> pending;
    // Swapping the queue out first lets a destruction queue further targets without disturbing
    // this loop; those wait for the next call.
    pending.swap(m_pending);
    for (const Engine::Ref<Engine::Object>& target : pending) {
        // A reference that has become empty is skipped.
        if (target) Engine::Destroy(*target);
    }
}

}  // namespace VantorTools::Core::DesignPatterns
