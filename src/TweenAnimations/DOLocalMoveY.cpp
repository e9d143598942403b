#include "TweenAnimations/DOLocalMoveY.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOLocalMoveY::CreateTween(bool forward) {
    return Engine::Tweens::LocalMoveY(GetTransform(), forward ? endY : startY, duration);
}

void DOLocalMoveY::SetToStartValue(bool forward) {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    position.y = forward ? startY : endY;
    transform.SetLocalPosition(position);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOLocalMoveY) {
    using T = TweenAnimations::DOLocalMoveY;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startY", &T::startY);
    type.Field("endY", &T::endY);
}
