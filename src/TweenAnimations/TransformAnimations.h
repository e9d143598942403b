#pragma once
// The animations of a transform's position or rotation. Each comes in a world and a local form that differ only
// in which of the transform's values they read and write, so each pair is one template over the space.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Tween/RotateMode.h"
#include "engine/Tween/Tweens.h"

namespace TweenAnimations {

enum class Space { World, Local };

// The position, between two points.
template <Space S>
class MoveAnimation : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override {
        const Engine::Vector3& to = forward ? endPosition : startPosition;
        if constexpr (S == Space::World) return Engine::Tweens::Move(GetTransform(), to, duration);
        return Engine::Tweens::LocalMove(GetTransform(), to, duration);
    }
    void SetToStartValue(bool forward) override {
        const Engine::Vector3& at = forward ? startPosition : endPosition;
        if constexpr (S == Space::World) {
            GetTransform().SetPosition(at);
        } else {
            GetTransform().SetLocalPosition(at);
        }
    }

    Engine::Vector3 startPosition{};
    Engine::Vector3 endPosition{};

private:
    ENGINE_REFLECTABLE();
};

// The rotation, between Euler angles (degrees), with a rotate mode.
template <Space S>
class RotateAnimation : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override {
        const Engine::Vector3& to = forward ? endRotation : startRotation;
        if constexpr (S == Space::World) return Engine::Tweens::Rotate(GetTransform(), to, duration, rotateMode);
        return Engine::Tweens::LocalRotate(GetTransform(), to, duration, rotateMode);
    }
    void SetToStartValue(bool forward) override {
        const Engine::Quaternion at = Engine::Quaternions::Euler(forward ? startRotation : endRotation);
        if constexpr (S == Space::World) {
            GetTransform().SetRotation(at);
        } else {
            GetTransform().SetLocalRotation(at);
        }
    }

    Engine::Vector3 startRotation{};
    Engine::Vector3 endRotation{};
    Engine::RotateMode rotateMode = Engine::RotateMode::Fast;

private:
    ENGINE_REFLECTABLE();
};

// The rotation, between two quaternions, the short way.
template <Space S>
class RotateQuaternionAnimation : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override {
        const Engine::Quaternion& to = forward ? endRotation : startRotation;
        if constexpr (S == Space::World) return Engine::Tweens::Rotate(GetTransform(), to, duration);
        return Engine::Tweens::LocalRotate(GetTransform(), to, duration);
    }
    void SetToStartValue(bool forward) override {
        const Engine::Quaternion& at = forward ? startRotation : endRotation;
        if constexpr (S == Space::World) {
            GetTransform().SetRotation(at);
        } else {
            GetTransform().SetLocalRotation(at);
        }
    }

    Engine::Quaternion startRotation = Engine::Quaternions::Identity;
    Engine::Quaternion endRotation = Engine::Quaternions::Identity;

private:
    ENGINE_REFLECTABLE();
};

}  // namespace TweenAnimations
