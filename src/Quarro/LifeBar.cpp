/*
 * Keeps a bar in the world in step with a life value. Awake finds the camera and the fade and
 * remembers the fill's starting colour; SetLife then animates the fill, recolours it and writes
 * the number, while LateUpdate keeps the bar facing the camera. Showing and hiding goes through
 * Display, which the debug switch can overrule.
 */
#include "Quarro/LifeBar.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Mathf.h"
#include "engine/Reflection/Registration.h"
#include "VantorTools/Talvex/Command.h"
#include "engine/Tween/Tweens.h"

namespace Quarro {

void LifeBar::Awake() {
    m_mainCamera = Engine::Camera::Main();
    m_fade = Owner().GetComponent<TweenAnimations::DOFade>();
    if (!m_fade) Engine::Log::Error("[LifeBar] " + Owner().Name() + " has no DOFade: it cannot show or hide");
    m_talvexDisplayUI = true;
    // Read before SetLife recolours the image, since ColorAt blends from this colour; without a
    // fill image the white default stays.
    if (const Engine::Image* fill = m_fillBar.Get()) m_initialColor = fill->GetColor();
}

Engine::Camera* LifeBar::MainCamera() {
    // Looked up again while none is held, so a camera that appears after Awake is still found.
    if (!m_mainCamera) m_mainCamera = Engine::Camera::Main();
    return m_mainCamera.Get();
}

void LifeBar::LateUpdate() {
    if (const Engine::Camera* camera = MainCamera()) GetTransform().LookAt(camera->GetTransform().Position());
}

Engine::Color LifeBar::ColorAt(float ratio) const {
    // Each half of the range is stretched to a full blend: 0.75 gives (1 - 0.75) * 2 = 0.5,
    // halfway from initial to middle, and 0.25 gives (0.5 - 0.25) * 2 = 0.5, halfway from middle
    // to end.
    if (ratio >= 0.5f)
        return Engine::Color::Lerp(m_initialColor, m_middleColor, Engine::Mathf::Clamp01((1.0f - ratio) * 2.0f));
    return Engine::Color::Lerp(m_middleColor, m_endColor, Engine::Mathf::Clamp01((0.5f - ratio) * 2.0f));
}

void LifeBar::SetLife(int value, float ratio) {
    if (Engine::Image* fill = m_fillBar.Get()) {
        // A new life replaces the fill animation still running, or the two would pull the bar both ways.
        if (m_fillTween.IsActive()) m_fillTween.Kill(false);
        m_fillTween = Engine::Tweens::To(Engine::Ref<Engine::Image>(fill), &Engine::Image::FillAmount,
                                         &Engine::Image::SetFillAmount, Engine::Mathf::Clamp01(ratio), m_animDuration)
                          .SetEase(m_animEase);
        fill->SetColor(ColorAt(ratio));
    }
    if (Engine::Label* text = m_text.Get()) text->SetText(std::to_string(value));
}

Engine::Tween LifeBar::Display(bool value, bool withAnim) {
    TweenAnimations::DOFade* fade = m_fade.Get();
    // With the switch off, a request to show becomes a request to hide. Without a fade the caller
    // gets an empty tween.
    return fade ? fade->Display(value && m_talvexDisplayUI, withAnim) : Engine::Tween();
}

void LifeBar::Update_LifeBar_UI() {
    m_talvexDisplayUI = !m_talvexDisplayUI;
    Display(m_talvexDisplayUI, true);
}

}  // namespace Quarro

ENGINE_REGISTER(Quarro::LifeBar) {
    using L = Quarro::LifeBar;
    type.Field("m_fillBar", &L::m_fillBar);
    type.Field("m_text", &L::m_text);
    type.Field("m_middleColor", &L::m_middleColor);
    type.Field("m_endColor", &L::m_endColor);
    type.Field("m_animDuration", &L::m_animDuration);
    type.Field("m_animEase", &L::m_animEase);
    type.Method("Update_LifeBar_UI", &L::Update_LifeBar_UI)
        .Attr(VantorTools::Talvex::Command::AttributeName, VantorTools::Talvex::Command(""));
}
