/*
 * Chooses a child by casting a ray from each one to its target, then hands the choice to
 * ShowChild. m_liveFor measures how long the choice has stood; until it reaches the minimum
 * duration the live child is kept and no rays are cast.
 */
#include "engine/Cameras/ClearShot.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMaskField.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

bool ClearShot::IsShotBlocked(const VirtualCameraBase& child) const {
    const Transform* target = child.LookAt() ? child.LookAt() : LookAt();
    if (!target) return false;
    // Uses the child's computed state, so the child must be updated before it is tested, as
    // UpdateState does.
    const Vector3 from = child.State().position;
    const Vector3 toTarget = target->Position() - from;
    const float distance = Magnitude(toTarget);
    // Also keeps the division by distance below away from zero.
    if (distance < 1e-4f) return false;
    const auto hit = Physics::Raycast(from, toTarget / distance, distance, m_obstacleLayers, QueryTriggers::Ignore);
    if (!hit || !hit->collider) return false;
    // Meeting the target itself (or what it is part of) first is a clear shot.
    const Transform* root = target;
    while (root->Parent()) root = root->Parent();
    // root is the topmost ancestor, so a hit on any collider in that hierarchy, even a sibling of
    // the target, leaves the shot clear.
    return !hit->collider->GetTransform().IsChildOf(*root);
}

void ClearShot::UpdateState(float deltaTime) {
    CollectChildCameras(m_children);
    VirtualCameraBase* live = LiveChild();
    // A negative deltaTime marks an update that does not continue the last frame, and it lifts the
    // hold. With a minimum of 2 s, a child live for 1.5 s is otherwise kept.
    const bool mayChange = deltaTime < 0.0f || !live || m_liveFor >= m_minimumDuration;
    VirtualCameraBase* chosen = live;
    if (mayChange) {
        VirtualCameraBase* bestClear = nullptr;
        VirtualCameraBase* bestAny = nullptr;
        for (VirtualCameraBase* child : m_children) {
            child->UpdateCameraState(deltaTime);
            if (!bestAny || child->Priority() > bestAny->Priority()) bestAny = child;
            if (IsShotBlocked(*child)) continue;
            if (!bestClear || child->Priority() > bestClear->Priority()) bestClear = child;
        }
        // The live child may have dropped out of the collected children, and then it cannot serve
        // as the fallback.
        const bool liveStillThere = live && std::find(m_children.begin(), m_children.end(), live) != m_children.end();
        chosen = bestClear ? bestClear : (liveStillThere ? live : bestAny);
    }
    if (chosen != live || deltaTime < 0.0f) {
        m_liveFor = 0.0f;
    } else {
        m_liveFor += deltaTime;
    }
    ShowChild(chosen, deltaTime);
}

}  // namespace Engine

ENGINE_REGISTER(Engine::ClearShot) {
    type.Base<Engine::VirtualCameraGroup>();
    type.Field("m_obstacleLayers", &Engine::ClearShot::m_obstacleLayers);
    type.Field("m_minimumDuration", &Engine::ClearShot::m_minimumDuration);
}
