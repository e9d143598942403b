#pragma once
// Animates the anchored position of its UI rectangle.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector.h"
#include "engine/UI/RectTransform.h"

namespace TweenAnimations {

class DOAnchorPos : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    // The rectangle set in the editor, else the object's own.
    Engine::RectTransform* RectTransform();

    Engine::Vector2 startPosition{};
    Engine::Vector2 endPosition{};

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::RectTransform> rectTransform;
};

}  // namespace TweenAnimations
