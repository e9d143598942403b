#pragma once
// Animates the alpha of a UI group; also shows and hides it, faded or at once.
#include "TweenAnimations/ElementAnimation.h"
#include "engine/UI/CanvasGroup.h"

namespace TweenAnimations {

class DOFade : public ElementAnimation<DOFade, Engine::CanvasGroup> {
public:
    // Shown means `endAlpha`, hidden `startAlpha`. With a fade, the bare fade tween (no kill, ease or loops);
    // without, the alpha at once and no tween.
    Engine::Tween Display(bool value, bool withFade);
    void UpdateCanvasGroup(bool value);

    // The group set in the editor, else the object's own.
    Engine::CanvasGroup* CanvasGroup() { return FindElement(); }

    float startAlpha = 0.0f;
    float endAlpha = 1.0f;

private:
    ENGINE_REFLECTABLE();
    friend ElementAnimation;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    static constexpr ElementProperty<DOFade, Engine::CanvasGroup, float> property{.element = &DOFade::canvasGroup,
                                                                                  .start = &DOFade::startAlpha,
                                                                                  .end = &DOFade::endAlpha,
                                                                                  .get = &Engine::CanvasGroup::Alpha,
                                                                                  .set = &Engine::CanvasGroup::SetAlpha,
                                                                                  .kind = "DOFade",
                                                                                  .missing = "canvas group"};
};

}  // namespace TweenAnimations
