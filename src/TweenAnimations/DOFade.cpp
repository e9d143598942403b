/*
 * Shows or hides a UI group through its alpha, while its response to input is switched separately
 * by UpdateCanvasGroup.
 */
#include "TweenAnimations/DOFade.h"

#include "engine/Core/ComponentRequirements.h"
#include "engine/Reflection/Registration.h"

// The element it animates is added with it when missing.
ENGINE_REQUIRE_COMPONENT(TweenAnimations::DOFade, Engine::CanvasGroup)

namespace TweenAnimations {

Engine::Tween DOFade::Display(bool value, bool withFade) {
    // True heads for endAlpha, the same end the immediate branch below sets.
    if (withFade) return CreateTween(value);
    if (Engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(value ? endAlpha : startAlpha);
    return {};
}

// Leaves the alpha alone, so a caller of Display that also wants input changed must call this too.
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
