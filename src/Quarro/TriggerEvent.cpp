/*
 * Passes the physics callbacks on to the listener lists. Awake finds the collider and makes it a
 * trigger; from then on each enter, stay or exit is first tested against the layer mask and then
 * handed to its own list. The cached collider also gives the bounds that the debug drawing uses.
 */
#include "Quarro/TriggerEvent.h"

#include "engine/Core/Log.h"
#include "engine/Graphics/DebugDraw.h"
#include "engine/Physics/LayerMaskField.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

void TriggerEvent::Bounds(Engine::Vector3& min, Engine::Vector3& max) const {
    if (const Engine::Collider* collider = m_collider.Get()) {
        collider->GetBounds(min, max);
        return;
    }
    // Without a collider, or before Awake has found it, the bounds shrink to a point at the
    // object's position.
    min = max = GetTransform().Position();
}

void TriggerEvent::Awake() {
    m_collider = Owner().GetComponent<Engine::Collider>();
    if (Engine::Collider* collider = m_collider.Get()) {
        collider->SetTrigger(true);
    } else {
        Engine::Log::Error("[TriggerEvent] " + Owner().Name() + " has no collider: nothing will be reported");
    }
}

void TriggerEvent::OnTriggerEnter(Engine::Collider& other) {
    if (!Passes(other)) return;
    m_onTriggerEnter.Invoke(other);
    // Runs after the collider listeners and on entry only; stay and exit have no such second call.
    m_onTrigger.Invoke();
}

void TriggerEvent::OnTriggerStay(Engine::Collider& other) {
    if (Passes(other)) m_onTriggerStay.Invoke(other);
}

void TriggerEvent::OnTriggerExit(Engine::Collider& other) {
    if (Passes(other)) m_onTriggerExit.Invoke(other);
}

void TriggerEvent::OnDrawGizmos() {
    Engine::DebugDraw* draw = Engine::DebugDraw::Active();
    if (!draw || !m_drawArea) return;
    // The course's volumes are sized by their colliders, not by their objects' scale.
    Engine::Vector3 min, max;
    Bounds(min, max);
    Engine::Color color = m_areaColor;
    color.a = 1.0f;
    // Passes centre and half size: x from 2 to 6 gives centre 4 and half size 2. World bounds
    // follow the axes, so no rotation is applied.
    draw->WireBox((min + max) * 0.5f, (max - min) * 0.5f, Engine::Quaternion(1, 0, 0, 0), color);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::TriggerEvent) {
    using T = Quarro::TriggerEvent;
    type.Field("m_triggerWithLayers", &T::m_triggerWithLayers);
    type.Field("m_onTrigger", &T::m_onTrigger);
    type.Field("m_drawArea", &T::m_drawArea);
    type.Field("m_areaColor", &T::m_areaColor);
}
