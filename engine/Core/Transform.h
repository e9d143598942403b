#pragma once
// Position, rotation and scale in a hierarchy. Local values are stored; world values are derived
// and cached until something above changes.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"

namespace Engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    bool CanBeDisabled() const override { return false; }

    // Local pose (relative to the parent).
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World pose.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vectors::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vectors::Up) { LookAt(target.Position(), worldUp); }

    // Hierarchy.
    Transform* Parent() const { return m_parent; }
    // Keeps the world pose by default, like moving an object in an editor's hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A child by name, or by path "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Called when the world pose of this transform may have changed (itself or an ancestor moved).
    bool HasChanged() const { return m_hasChanged; }
    void ClearChanged() { m_hasChanged = false; }
    // Whoever clears the flag can be told of the next change instead of asking every transform each step:
    // the transform appends itself to `list` when the flag goes from clear to set, and leaves it when destroyed.
    void SetChangeList(std::vector<Transform*>* list) { m_changeList = list; }
    std::vector<Transform*>* ChangeList() const { return m_changeList; }

    static void ReplaceOn(SceneObject& object, std::unique_ptr<Transform> replacement);

protected:
    virtual void OnParentChanged() {}

private:
    void MarkWorldDirty();
    void UpdateWorld() const;
    void DetachFromParent();
    void AttachTo(Transform* parent, int siblingIndex);

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix4x4 m_localToWorld{1.0f};
    mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_worldDirty = true;
    bool m_hasChanged = true;
    std::vector<Transform*>* m_changeList = nullptr;

    friend class SceneObject;
    friend class Runtime;
};

}  // namespace Engine
