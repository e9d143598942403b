#pragma once
// Animates the fill amount of a UI image.
#include "TweenAnimations/ElementAnimation.h"
#include "engine/UI/Image.h"

namespace TweenAnimations {

class DOFillAmount : public ElementAnimation<DOFillAmount, Engine::Image> {
public:
    // The image set in the editor, else the object's own.
    Engine::Image* Image() { return FindElement(); }

    float startFillAmount = 0.0f;
    float endFillAmount = 1.0f;

private:
    ENGINE_REFLECTABLE();
    friend ElementAnimation;

    Engine::Ref<Engine::Image> image;

    static constexpr ElementProperty<DOFillAmount, Engine::Image, float> property{
        .element = &DOFillAmount::image,
        .start = &DOFillAmount::startFillAmount,
        .end = &DOFillAmount::endFillAmount,
        .get = &Engine::Image::FillAmount,
        .set = &Engine::Image::SetFillAmount,
        .kind = "DOFillAmount",
        .missing = "image"};
};

}  // namespace TweenAnimations
