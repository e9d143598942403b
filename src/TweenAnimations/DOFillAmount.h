#pragma once
// Animates the fill amount of a UI image.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace TweenAnimations {

class DOFillAmount : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    // The image set in the editor, else the object's own.
    Engine::Image* Image();

    float startFillAmount = 0.0f;
    float endFillAmount = 1.0f;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::Image> image;
};

}  // namespace TweenAnimations
