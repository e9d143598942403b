#pragma once
// Animates the anchored position of its UI rectangle.
#include "TweenAnimations/ElementAnimation.h"
#include "engine/Math/Vector.h"
#include "engine/UI/RectTransform.h"

namespace TweenAnimations {

class DOAnchorPos : public ElementAnimation<DOAnchorPos, Engine::RectTransform> {
public:
    // The rectangle set in the editor, else the object's own.
    Engine::RectTransform* RectTransform() { return FindElement(); }

    Engine::Vector2 startPosition{};
    Engine::Vector2 endPosition{};

private:
    ENGINE_REFLECTABLE();
    friend ElementAnimation;

    Engine::Ref<Engine::RectTransform> rectTransform;

    static constexpr ElementProperty<DOAnchorPos, Engine::RectTransform, Engine::Vector2> property{
        .element = &DOAnchorPos::rectTransform,
        .start = &DOAnchorPos::startPosition,
        .end = &DOAnchorPos::endPosition,
        .get = &Engine::RectTransform::AnchoredPosition,
        .set = &Engine::RectTransform::SetAnchoredPosition,
        .kind = "DOAnchorPos",
        .missing = "rect transform"};
};

}  // namespace TweenAnimations
