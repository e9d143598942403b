#include "TweenAnimations/DOAnchorPos.h"

#include "engine/Core/ComponentRequirements.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

// The element it animates is added with it when missing.
ENGINE_REQUIRE_COMPONENT(TweenAnimations::DOAnchorPos, Engine::RectTransform)

namespace TweenAnimations {

Engine::RectTransform* DOAnchorPos::RectTransform() {
    if (!rectTransform) rectTransform = Engine::RectTransform::Of(&GetTransform());
    if (!rectTransform) Engine::Log::Error("[DOAnchorPos] " + Owner().Name() + " has no rect transform");
    return rectTransform.Get();
}

Engine::Tween DOAnchorPos::CreateTween(bool forward) {
    Engine::RectTransform* rect = RectTransform();
    if (!rect) return {};
    return Engine::Tweens::To(Engine::Ref<Engine::RectTransform>(rect), &Engine::RectTransform::AnchoredPosition,
                              &Engine::RectTransform::SetAnchoredPosition, forward ? endPosition : startPosition,
                              duration);
}

void DOAnchorPos::SetToStartValue(bool forward) {
    if (Engine::RectTransform* rect = RectTransform()) rect->SetAnchoredPosition(forward ? startPosition : endPosition);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOAnchorPos) {
    using T = TweenAnimations::DOAnchorPos;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startPosition", &T::startPosition);
    type.Field("endPosition", &T::endPosition);
    type.Field("rectTransform", &T::rectTransform);
}
