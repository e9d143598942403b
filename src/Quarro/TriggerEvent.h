/*
 * Declares the trigger component and its subscription calls. Listeners join a separate list for
 * enter, stay or exit, either as an object with a method or, for enter and exit, as a callable.
 * The physics callbacks feed those lists after the mask test in Passes, and Awake must have run
 * before the volume's collider is known.
 */
#pragma once
// Turns the collider of its object into a trigger volume that reports, through listener lists, the
// colliders of chosen layers that enter, stay in and leave it.
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"

namespace Quarro {

class TriggerEvent : public Engine::Component {
public:
    using ColliderList = Engine::ListenerList<Engine::Collider&>;
    using ColliderAction = std::function<void(Engine::Collider&)>;

    Engine::LayerMask TriggerWithLayers() const { return m_triggerWithLayers; }
    // Takes effect from the next callback, as the mask is read each time. A collider that entered
    // under the old mask gets no exit report if the new one leaves out its layer.
    void SetTriggerWithLayers(Engine::LayerMask mask) { m_triggerWithLayers = mask; }
    // World bounds of the volume's collider.
    void Bounds(Engine::Vector3& min, Engine::Vector3& max) const;
    // Null before Awake and on an object without a collider, so callers have to check it.
    Engine::Collider* VolumeCollider() const { return m_collider.Get(); }

    template <typename R>
    void AddOnTriggerEnterListener(R* receiver, void (R::*method)(Engine::Collider&)) {
        m_onTriggerEnter.AddListener(receiver, method);
    }
    template <typename R>
    void AddOnTriggerStayListener(R* receiver, void (R::*method)(Engine::Collider&)) {
        m_onTriggerStay.AddListener(receiver, method);
    }
    template <typename R>
    void AddOnTriggerExitListener(R* receiver, void (R::*method)(Engine::Collider&)) {
        m_onTriggerExit.AddListener(receiver, method);
    }
    // The listener is named by the same receiver and method that were given when it was added.
    template <typename R>
    void RemoveTriggerEnterListener(R* receiver, void (R::*method)(Engine::Collider&)) {
        m_onTriggerEnter.RemoveListener(receiver, method);
    }
    template <typename R>
    void RemoveTriggerStayListener(R* receiver, void (R::*method)(Engine::Collider&)) {
        m_onTriggerStay.RemoveListener(receiver, method);
    }
    // A callable has no receiver and method pair to name it by, so the caller gets a Subscription
    // for it instead.
    ColliderList::Subscription AddOnTriggerEnterListener(ColliderAction action, const Engine::Object* owner = nullptr) {
        return m_onTriggerEnter.AddListener(std::move(action), owner);
    }
    ColliderList::Subscription AddOnTriggerExitListener(ColliderAction action, const Engine::Object* owner = nullptr) {
        return m_onTriggerExit.AddListener(std::move(action), owner);
    }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    // The volume: its collider's world bounds, in the area colour, opaque.
    void OnDrawGizmos() override;

private:
    ENGINE_REFLECTABLE();

    // The layer is that of the object owning the other collider, read at the moment of the
    // callback.
    bool Passes(const Engine::Collider& other) const { return m_triggerWithLayers.Contains(other.Owner().Layer()); }

    Engine::LayerMask m_triggerWithLayers;
    // Carries no collider, for listeners that only need to know that something came in. No method
    // here adds to it; it is registered for reflection by name.
    Engine::ListenerList<> m_onTrigger;
    bool m_drawArea = true;
    Engine::Color m_areaColor{0.0f, 1.0f, 0.0f, 1.0f};
    // Set in Awake and not registered as a field, so it is looked up afresh for each instance.
    Engine::Ref<Engine::Collider> m_collider;
    ColliderList m_onTriggerEnter;
    ColliderList m_onTriggerExit;
    ColliderList m_onTriggerStay;
};

}  // namespace Quarro
