#include "Quarro/FinishLine.h"

#include "Quarro/LayerConstants.h"
#include "engine/Core/Layers.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Registration.h"

namespace Quarro {

Engine::Vector3 FinishLine::TriggerPosition() const {
    const TriggerEvent* trigger = m_trigger.Get();
    return trigger ? trigger->GetTransform().Position() : GetTransform().Position();
}

void FinishLine::Awake() {
    TriggerEvent* trigger = m_trigger.Get();
    if (!trigger) {
        Engine::Log::Error("[FinishLine] " + Owner().Name() + " has no trigger: the level cannot end there");
        return;
    }
    trigger->SetTriggerWithLayers(Engine::LayerMask::FromLayer(Engine::Layers::NameToLayer(LayerConstants::Player)));
    trigger->AddOnTriggerEnterListener(this, &FinishLine::OnPlayerTrigger);
}

void FinishLine::OnPlayerTrigger(Engine::Collider& other) {
    if (other.Owner().Layer() != Engine::Layers::NameToLayer(LayerConstants::Player)) return;
    Quarro::Player* player = other.Owner().GetComponentInParent<Quarro::Player>();
    if (!player) return;
    m_player = player;
    player->PlayTriggerFinish();
    m_onTriggerEvent.Invoke();
    if (Engine::Animator* animator = m_endAnimator.Get()) animator->SetBool(FinishParam, true);
}

void FinishLine::PlayEndAnimation() { m_onFinishEvent.Invoke(); }

}  // namespace Quarro

ENGINE_REGISTER(Quarro::FinishLine) {
    using F = Quarro::FinishLine;
    type.Field("m_trigger", &F::m_trigger);
    type.Field("m_onTriggerEvent", &F::m_onTriggerEvent);
    type.Field("m_onFinishEvent", &F::m_onFinishEvent);
    type.Field("m_endAnimator", &F::m_endAnimator);
    type.Method("PlayEndAnimation", &F::PlayEndAnimation);
}
