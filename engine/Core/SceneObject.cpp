/*
 * Ties a scene object to the current runtime: creation, lookup by name, the count of layer changes
 * and activation go through Runtime, while the components, the layer and the object's own active
 * flag are kept here.
 */
#include "engine/Core/SceneObject.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"

namespace Engine {

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

std::uint64_t SceneObject::LayerChanges() { return Runtime::Current().m_layerChanges; }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be in [0, 31]; " + std::to_string(layer) + " given for " + Name());
        return;
    }
    // Setting the layer an object already has leaves the count alone, so systems caching layers
    // are not made to look again.
    if (m_layer != layer) ++Runtime::Current().m_layerChanges;
    m_layer = layer;
}

SceneId SceneObject::Scene() const {
    const Transform* root = m_transform;
    while (root->Parent()) root = root->Parent();
    return root->Owner().m_scene;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer; the component stays at its heap address when the
    // vector grows.
    Component& result = *component;
    m_components.push_back(std::move(component));
    AttachComponent(result);
    // The object's own transform is not announced, which relies on m_transform already pointing at
    // it.
    if (&result != m_transform) Runtime::Current().OnComponentAttached(result);
    return result;
}

void SceneObject::AttachComponent(Component& component) { component.m_owner = this; }

void SceneObject::RemoveComponent(Component& component) {
    std::erase_if(m_components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const Transform* parent = m_transform->Parent();
    // A root counts as having an active parent. Under an inactive parent only the own flag
    // changes.
    RefreshActiveInHierarchy(parent ? parent->Owner().ActiveInHierarchy() : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    Runtime* runtime = Runtime::CurrentOrNull();
    // With no runtime to do the switch, the flag is set directly.
    if (!runtime) {
        m_activeInHierarchy = now;
        return;
    }
    if (now) {
        runtime->Activate(*this);
    } else {
        runtime->Deactivate(*this);
    }
}

SceneObject* SceneObject::Find(std::string_view name) { return Runtime::Current().FindObject(name); }

}  // namespace Engine
