#pragma once
// Collider components: a shape on a scene object that queries find and triggers report. A collider moves
// with its transform; it is dynamic when its object (or an ancestor) has a Rigidbody, static otherwise.
// Trigger contacts need at least one dynamic collider of the pair, as in most engines.
#include "engine/Core/Component.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class PhysicsSystem;

class Collider : public Component {
    ENGINE_REFLECTABLE();

public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    ColliderId Handle() const { return m_handle; }
    // Moves with a Rigidbody (its own object's or an ancestor's), as decided when it first entered the world.
    bool IsDynamic() const { return m_dynamic; }
    // World-space bounds (empty at the object's position when not in the world).
    void GetBounds(Vector3& min, Vector3& max) const;
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual ColliderShape Shape() const = 0;
    // Tells the world about a change of the shape's fields.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    bool m_isTrigger = false;
    Vector3 m_center{0.0f};
    ColliderId m_handle = NoCollider;
    bool m_dynamic = false;
};

class BoxCollider final : public Collider {
    ENGINE_REFLECTABLE();

public:
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size);

protected:
    ColliderShape Shape() const override { return ColliderShape::Box(m_size, Center()); }

private:
    Vector3 m_size{1.0f};
};

class SphereCollider final : public Collider {
    ENGINE_REFLECTABLE();

public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    ColliderShape Shape() const override { return ColliderShape::Sphere(m_radius, Center()); }

private:
    float m_radius = 0.5f;
};

class CapsuleCollider final : public Collider {
    ENGINE_REFLECTABLE();

public:
    float Radius() const { return m_radius; }
    float Height() const { return m_height; }
    int Direction() const { return m_direction; }
    void SetRadius(float radius);
    void SetHeight(float height);

protected:
    ColliderShape Shape() const override { return ColliderShape::Capsule(m_radius, m_height, m_direction, Center()); }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

// Marks an object whose colliders move (kinematic: the engine runs no dynamics).
class Rigidbody final : public Component {
    ENGINE_REFLECTABLE();

public:
    bool IsKinematic() const { return m_isKinematic; }

private:
    bool m_isKinematic = true;
};

}  // namespace Engine
