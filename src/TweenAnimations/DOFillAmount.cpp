#include "TweenAnimations/DOFillAmount.h"

#include "engine/Core/ComponentRequirements.h"
#include "engine/Reflection/Registration.h"

// The element it animates is added with it when missing.
ENGINE_REQUIRE_COMPONENT(TweenAnimations::DOFillAmount, Engine::Image)

ENGINE_REGISTER(TweenAnimations::DOFillAmount) {
    using T = TweenAnimations::DOFillAmount;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startFillAmount", &T::startFillAmount);
    type.Field("endFillAmount", &T::endFillAmount);
    type.Field("image", &T::image);
}
