#pragma once
// A bar with a number above something in the world: the fill and its colour follow a ratio, the bar faces
// the main camera, and its fade shows and hides it.
#include "TweenAnimations/DOFade.h"
#include "engine/Cameras/Camera.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"

namespace Quarro {

class LifeBar : public Engine::Component {
public:
    // Ratio 1 shows the fill's own colour, 0.5 the middle colour, 0 the end colour, mixed in between.
    void SetLife(int value, float ratio);
    Engine::Tween Display(bool value, bool withAnim);
    // Debug switch: hides the bar for good, or lets it show again.
    void Update_LifeBar_UI();

    Engine::Camera* MainCamera();
    // The fill colour SetLife gives for a ratio.
    Engine::Color ColorAt(float ratio) const;

    void Awake() override;
    void LateUpdate() override;

private:
    ENGINE_REFLECTABLE();

    Engine::Ref<Engine::Image> m_fillBar;
    Engine::Ref<Engine::Label> m_text;
    Engine::Color m_middleColor = Engine::Color::Red();
    Engine::Color m_endColor = Engine::Color::Red();
    float m_animDuration = 0.5f;
    Engine::Ease m_animEase = Engine::Ease::OutElastic;
    Engine::Ref<Engine::Camera> m_mainCamera;
    Engine::Ref<TweenAnimations::DOFade> m_fade;
    Engine::Color m_initialColor = Engine::Color::White();
    bool m_talvexDisplayUI = true;
    Engine::Tween m_fillTween;
};

}  // namespace Quarro
