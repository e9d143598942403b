#include "TweenAnimations/DOLocalMoveX.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOLocalMoveX::CreateTween(bool forward) {
    return Engine::Tweens::LocalMoveX(GetTransform(), forward ? endX : startX, duration);
}

void DOLocalMoveX::SetToStartValue(bool forward) {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    position.x = forward ? startX : endX;
    transform.SetLocalPosition(position);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOLocalMoveX) {
    using T = TweenAnimations::DOLocalMoveX;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startX", &T::startX);
    type.Field("endX", &T::endX);
}
