#include "TweenAnimations/DOAnchorPos.h"

#include "engine/Core/ComponentRequirements.h"
#include "engine/Reflection/Registration.h"

// The element it animates is added with it when missing.
ENGINE_REQUIRE_COMPONENT(TweenAnimations::DOAnchorPos, Engine::RectTransform)

ENGINE_REGISTER(TweenAnimations::DOAnchorPos) {
    using T = TweenAnimations::DOAnchorPos;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startPosition", &T::startPosition);
    type.Field("endPosition", &T::endPosition);
    type.Field("rectTransform", &T::rectTransform);
}
