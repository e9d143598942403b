#include "TweenAnimations/DOLocalMoveZ.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

Engine::Tween DOLocalMoveZ::CreateTween(bool forward) {
    return Engine::Tweens::LocalMoveZ(GetTransform(), forward ? endZ : startZ, duration);
}

void DOLocalMoveZ::SetToStartValue(bool forward) {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    position.z = forward ? startZ : endZ;
    transform.SetLocalPosition(position);
}

}  // namespace TweenAnimations

ENGINE_REGISTER(TweenAnimations::DOLocalMoveZ) {
    using T = TweenAnimations::DOLocalMoveZ;
    type.Base<TweenAnimations::TweenAnimation>();
    type.Field("startZ", &T::startZ);
    type.Field("endZ", &T::endZ);
}
