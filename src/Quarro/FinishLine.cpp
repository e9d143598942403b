/*
 * Turns the player's crossing of a trigger into the end of the run. Awake subscribes
 * OnPlayerTrigger to the trigger; that goes through ReceivePlayer, which stores the player, aims
 * and scales the finish camera and raises the trigger listeners, and then starts the line's
 * animation. PlayEndAnimation is a separate, later step that stops the player, raises the finish
 * listeners and hides the finish screen.
 */
#include "Quarro/FinishLine.h"

#include <algorithm>

#include "Menus/FinishMenu.h"
#include "Quarro/LayerConstants.h"
#include "VantorTools/Menus/MenuManager.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

Engine::Vector3 FinishLine::TriggerPosition() const {
    const TriggerEvent* trigger = m_trigger.Get();
    return trigger ? trigger->GetTransform().Position() : GetTransform().Position();
}

::Menus::FinishMenu* FinishLine::FinishScreen() {
    VantorTools::Menus::MenuManager* menus = VantorTools::Menus::MenuManager::Instance();
    return menus ? menus->menuList.FinishMenu() : nullptr;
}

void FinishLine::Awake() {
    // A missing camera only costs the framing, since ReceivePlayer skips it, while a missing
    // trigger leaves nothing to subscribe to.
    if (!m_finishCam) {
        Engine::Log::Warning("[FinishLine] " + Owner().Name() + " has no finish camera to aim at the player");
    }
    TriggerEvent* trigger = m_trigger.Get();
    if (!trigger) {
        Engine::Log::Error("[FinishLine] " + Owner().Name() + " has no trigger: the level cannot end there");
        return;
    }
    trigger->SetTriggerWithLayers(Engine::LayerMask::FromLayer(Engine::Layers::NameToLayer(LayerConstants::Player)));
    trigger->AddOnTriggerEnterListener(this, &FinishLine::OnPlayerTrigger);
}

Quarro::Player* FinishLine::ReceivePlayer(Engine::Collider& other) {
    // The trigger's mask admits only the player's layer already; a collider that reaches here otherwise is
    // refused all the same.
    if (other.Owner().Layer() != Engine::Layers::NameToLayer(LayerConstants::Player)) return nullptr;
    Quarro::Player* player = other.Owner().GetComponentInParent<Quarro::Player>();
    if (!player) return nullptr;
    // Stored before the listeners are raised, so that Player() already answers inside them.
    m_player = player;
    if (Engine::VirtualCameraBase* camera = m_finishCam.Get()) {
        Engine::Transform* visual = player->Visual();
        camera->SetFollow(visual);
        camera->SetLookAt(visual);
        // A grown runner is framed as an ungrown one: the camera stands off by the model's size.
        if (auto* framed = dynamic_cast<Engine::VirtualCamera*>(camera); framed && visual) {
            // Captured on the first framed crossing only. Scaling the camera's current offsets
            // instead would compound: a size of 2 applied on two crossings would give 4 times the
            // scene's offset.
            if (!m_framing) m_framing = Framing{framed->FollowOffset(), framed->TrackedObjectOffset()};
            // A scale below 1 counts as 1, so 0.8 keeps the scene's offsets and 1.5 stretches them
            // by half.
            const float size = std::max(1.0f, player->ModelScale());
            framed->SetFollowOffset(m_framing->followOffset * size);
            framed->SetTrackedObjectOffset(m_framing->trackedObjectOffset * size);
        }
    }
    player->PlayTriggerFinish();
    m_onTriggerEvent.Invoke();
    return player;
}

void FinishLine::OnPlayerTrigger(Engine::Collider& other) {
    if (!ReceivePlayer(other)) return;
    if (Engine::Animator* animator = m_endAnimator.Get()) animator->SetBool(FinishParam, true);
}

void FinishLine::PlayEndAnimation() {
    // The run is over: the runner stands at the finish instead of running on off the course.
    if (Quarro::Player* player = m_player.Get()) player->SetIsMoving(false);
    m_onFinishEvent.Invoke();
    if (::Menus::FinishMenu* screen = FinishScreen()) screen->Hide({}, nullptr, true);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::FinishLine) {
    using F = Quarro::FinishLine;
    type.Field("m_finishCam", &F::m_finishCam);
    type.Field("m_trigger", &F::m_trigger);
    type.Field("m_onTriggerEvent", &F::m_onTriggerEvent);
    type.Field("m_onFinishEvent", &F::m_onFinishEvent);
    type.Field("m_endAnimator", &F::m_endAnimator);
    // Registered so that it can be called by name; changing the string breaks callers that use it.
    type.Method("PlayEndAnimation", &F::PlayEndAnimation);
}
