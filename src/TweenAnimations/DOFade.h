#pragma once
// Animates the alpha of a UI group; also shows and hides it, faded or at once.
#include "TweenAnimations/TweenAnimation.h"
#include "engine/Core/Ref.h"
#include "engine/UI/CanvasGroup.h"

namespace TweenAnimations {

class DOFade : public TweenAnimation {
public:
    Engine::Tween CreateTween(bool forward) override;
    void SetToStartValue(bool forward) override;

    // Shown means `endAlpha`, hidden `startAlpha`. With a fade, the bare fade tween (no kill, ease or loops);
    // without, the alpha at once and no tween.
    Engine::Tween Display(bool value, bool withFade);
    void UpdateCanvasGroup(bool value);

    // The group set in the editor, else the object's own.
    Engine::CanvasGroup* CanvasGroup();

    float startAlpha = 0.0f;
    float endAlpha = 1.0f;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace TweenAnimations
