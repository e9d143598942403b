/*
 * Connects collider components to the physics world. Enabling registers the collider, disabling
 * only switches it off, and destroying unregisters it. Setters write the field first and then pass
 * the change on if the collider has a handle; without one, the new value just stays in the field.
 * Code that needs the physics system fetches it through System() and copes with getting none.
 */
#include "engine/Physics/Collider.h"

#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
// Null when there is no current Runtime, so callers must test the result.
PhysicsSystem* System() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Service<PhysicsSystem>() : nullptr;
}
}  // namespace

Collider::~Collider() = default;

void Collider::OnEnable() {
    if (PhysicsSystem* system = System()) system->Register(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* system = System()) system->SetEnabled(*this, false);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* system = System()) system->Unregister(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    m_isTrigger = isTrigger;
    if (m_handle != NoCollider) {
        if (PhysicsSystem* system = System()) system->World().SetTrigger(m_handle, isTrigger);
    }
}

void Collider::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

// Shape() is rebuilt from the fields, so a setter has to store its new value before calling this.
void Collider::ShapeChanged() {
    if (m_handle == NoCollider) return;
    if (PhysicsSystem* system = System()) system->World().SetShape(m_handle, Shape());
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    PhysicsSystem* system = System();
    // The order of the tests matters: the world is reached only once the handle and the system are
    // known to exist. If any test fails, both corners become the object's position, a box of zero
    // size.
    if (m_handle == NoCollider || !system || !system->World().GetBounds(m_handle, min, max)) {
        min = max = GetTransform().Position();
    }
}

// Without an answer from the world this returns the object's position, not the point passed in.
Vector3 Collider::ClosestPoint(const Vector3& point) const {
    PhysicsSystem* system = System();
    if (m_handle == NoCollider || !system) return GetTransform().Position();
    return system->World().ClosestPoint(m_handle, point).value_or(GetTransform().Position());
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

}  // namespace Engine

// The handle and the dynamic flag are left out because they are runtime state. Derived colliders
// take in these shared fields through Base.
ENGINE_REGISTER(Engine::Collider) {
    type.Field("m_isTrigger", &Engine::Collider::m_isTrigger);
    type.Field("m_center", &Engine::Collider::m_center);
}

ENGINE_REGISTER(Engine::BoxCollider) {
    type.Base<Engine::Collider>();
    type.Field("m_size", &Engine::BoxCollider::m_size);
}

ENGINE_REGISTER(Engine::SphereCollider) {
    type.Base<Engine::Collider>();
    type.Field("m_radius", &Engine::SphereCollider::m_radius);
}

ENGINE_REGISTER(Engine::CapsuleCollider) {
    type.Base<Engine::Collider>();
    type.Field("m_radius", &Engine::CapsuleCollider::m_radius);
    type.Field("m_height", &Engine::CapsuleCollider::m_height);
    type.Field("m_direction", &Engine::CapsuleCollider::m_direction);
}

ENGINE_REGISTER(Engine::Rigidbody) { type.Field("m_isKinematic", &Engine::Rigidbody::m_isKinematic); }
