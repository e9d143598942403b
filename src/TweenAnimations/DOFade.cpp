#include "TweenAnimations/DOFade.h"

#include "engine/Core/ComponentRequirements.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

// The element it animates is added with it when missing.
ENGINE_REQUIRE_COMPONENT(TweenAnimations::DOFade, Engine::CanvasGroup)

namespace TweenAnimations {

Engine::CanvasGroup* DOFade::CanvasGroup() {
    if (!canvasGroup) canvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) Engine::Log::Error("[DOFade] " + Owner().Name() + " has no canvas group");
    return canvasGroup.Get();
}

Engine::Tween DOFade::CreateTween(bool forward) {
    Engine::CanvasGroup* group = CanvasGroup();
    if (!group) return {};
    return Engine::Tweens::To(Engine::Ref<Engine::CanvasGroup>(group), &Engine::CanvasGroup::Alpha,
                              &Engine::CanvasGroup::SetAlpha, forward ? endAlpha : startAlpha, duration);
}

void DOFade::SetToStartValue(bool forward) {
    if (Engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(forward ? startAlpha : endAlpha);
}

Engine::Tween DOFade::Display(bool value, bool withFade) {
    if (withFade) return CreateTween(value);
    if (Engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(value ? endAlpha : startAlpha);
    return {};
}

void DOFade::UpdateCanvasGroup(bool value) {
    Engine::CanvasGroup* group = CanvasGroup();
    if (!group) return;
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOFade) {
    using T = TweenAnimations::DOFade;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startAlpha", &T::startAlpha);
    type.Field("endAlpha", &T::endAlpha);
    type.Field("canvasGroup", &T::canvasGroup);
    type.Method("UpdateCanvasGroup", &T::UpdateCanvasGroup, {"value"});
}
