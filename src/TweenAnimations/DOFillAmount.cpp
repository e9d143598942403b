#include "TweenAnimations/DOFillAmount.h"

#include "engine/Core/ComponentRequirements.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

// The element it animates is added with it when missing.
ENGINE_REQUIRE_COMPONENT(TweenAnimations::DOFillAmount, Engine::Image)

namespace TweenAnimations {

Engine::Image* DOFillAmount::Image() {
    if (!image) image = Owner().GetComponent<Engine::Image>();
    if (!image) Engine::Log::Error("[DOFillAmount] " + Owner().Name() + " has no image");
    return image.Get();
}

Engine::Tween DOFillAmount::CreateTween(bool forward) {
    Engine::Image* fill = Image();
    if (!fill) return {};
    return Engine::Tweens::To(Engine::Ref<Engine::Image>(fill), &Engine::Image::FillAmount,
                              &Engine::Image::SetFillAmount, forward ? endFillAmount : startFillAmount, duration);
}

void DOFillAmount::SetToStartValue(bool forward) {
    if (Engine::Image* fill = Image()) fill->SetFillAmount(forward ? startFillAmount : endFillAmount);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOFillAmount) {
    using T = TweenAnimations::DOFillAmount;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startFillAmount", &T::startFillAmount);
    type.Field("endFillAmount", &T::endFillAmount);
    type.Field("image", &T::image);
}
