#pragma once
// A scene object: name, active flag, layer, tag, a transform (always) and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Transform;
struct SceneId {
    int value = 0;
    friend bool operator==(const SceneId&, const SceneId&) = default;
};

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    // Creates an object in the current runtime's active scene (or as a child of `parent`).
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    Transform& GetTransform() const { return *m_transform; }
    // Swaps the plain transform for a derived kind (a UI rect transform), keeping pose, parent and children.
    template <typename T>
    T& UseTransform();

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    // Counts layer changes anywhere, so that systems caching layers know when to look again.
    static std::uint64_t LayerChanges();
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    SceneId Scene() const;

    template <typename T>
    T& AddComponent();
    // Adds a component made elsewhere (the type registry's factories); `prepare` has set its hooks and order.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // The first active object with this name in any loaded scene; a path "a/b" looks below root "a".
    static SceneObject* Find(std::string_view name);

private:
    SceneObject();
    void AttachComponent(Component& component);
    void RefreshActiveInHierarchy(bool parentActive);
    void RemoveComponent(Component& component);  // only the runtime frees components

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    SceneId m_scene;                 // meaningful on roots; children take their root's
    std::size_t m_runtimeIndex = 0;  // its place in the runtime's list of objects

    friend class Runtime;
    friend class Transform;
};

}  // namespace Engine

#include "engine/Core/Transform.h"

namespace Engine {

template <typename T>
T& SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto component = std::make_unique<T>();
    ComponentSetup::Prepare<T>(*component);
    T& result = *component;
    AddComponent(std::move(component));
    return result;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_dead) return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_dead) result.push_back(typed);
    }
    return result;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : m_transform->Children()) {
        if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !m_activeInHierarchy) return result;
    for (T* own : GetComponents<T>()) result.push_back(own);
    for (Transform* child : m_transform->Children()) {
        for (T* found : child->Owner().GetComponentsInChildren<T>(includeInactive)) result.push_back(found);
    }
    return result;
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = m_transform; t; t = t->Parent()) {
        const SceneObject& object = t->Owner();
        if (!includeInactive && !object.m_activeInHierarchy) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T& SceneObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>, "UseTransform needs a transform type");
    if (auto* existing = dynamic_cast<T*>(m_transform)) return *existing;
    auto replacement = std::make_unique<T>();
    ComponentSetup::Prepare<T>(*replacement);
    T& result = *replacement;
    Transform::ReplaceOn(*this, std::move(replacement));
    return result;
}

}  // namespace Engine
