/*
 * Drives a tap gauge through the menu's show and hide steps. OnShowStart resets the count and the
 * display, OnShowEnd connects the button to OnTap, and OnHideStart disconnects it again. Each tap
 * raises the count, restarts the tweens that show it, and then tells the listeners whether the
 * gauge was already full.
 */
#include "Menus/FinishMenu.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"
#include "engine/Tween/Tweens.h"

namespace Menus {

namespace {
constexpr int kShowMaxPoints = 10;
constexpr int kMiddleFrom = 3;  // the colour changes on the tap that goes above these
constexpr int kTopFrom = 6;
constexpr float kColorDuration = 0.2f;
constexpr float kGaugeDuration = 0.1f;
}  // namespace

void FinishMenu::AddOnTapListener(std::function<void(bool)> action, const Engine::Object* owner) {
    m_onTapEvent.AddListener(std::move(action), owner);
}

void FinishMenu::OnShowStart() {
    // Replaces whatever maximum the registered field held, so each show starts from ten.
    m_maxPoints = kShowMaxPoints;
    m_currentPoints = 0;
    if (Engine::Slider* slider = m_slider.Get()) {
        // Killed before the reset, because a value tween left from an earlier show would overwrite
        // the zero.
        Engine::Tweens::Kill(*slider);
        Engine::Tweens::Kill(slider->GetTransform());
        slider->SetValue(0.0f);
        slider->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (Engine::Label* text = m_tapText.Get()) {
        Engine::Tweens::Kill(text->GetTransform());
        text->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    Menu::OnShowStart();
}

void FinishMenu::OnShowEnd() {
    Menu::OnShowEnd();
    RouteTaps(true);
}

void FinishMenu::OnHideStart() {
    // Disconnected before the base class starts hiding, so button taps from here on do not count.
    RouteTaps(false);
    Menu::OnHideStart();
}

void FinishMenu::RouteTaps(bool routed) {
    // Removes the listener from the button that got it, even if m_tapButton has changed since. It
    // also keeps a repeated RouteTaps(true) from counting each tap twice.
    if (Engine::Button* previous = m_routedButton.Get()) previous->OnClick().RemoveListener(this, &FinishMenu::OnTap);
    m_routedButton.Reset();
    if (!routed) return;
    if (Engine::Button* button = m_tapButton.Get()) {
        button->OnClick().AddListener(this, &FinishMenu::OnTap);
        m_routedButton = button;
    }
}

void FinishMenu::OnTap() {
    const int before = m_currentPoints;
    const int max = m_maxPoints;

    ++m_currentPoints;
    if (Engine::Image* fill = m_fill.Get()) {
        // Tested first because a count above 6 is also above 3: taps 4 to 6 use the middle colour,
        // later ones the top colour.
        const bool top = m_currentPoints > kTopFrom;
        if (top || m_currentPoints > kMiddleFrom) {
            Engine::Tweens::Kill(*fill);
            Engine::Tweens::To(Engine::Ref<Engine::Image>(fill), &Engine::Image::GetColor, &Engine::Image::SetColor,
                               top ? m_topColor : m_midleColor, kColorDuration);
        }
    }
    Engine::Slider* slider = m_slider.Get();
    if (slider && slider->Owner().ActiveInHierarchy()) {
        Engine::Tweens::Kill(*slider);
        // With a maximum of 10, the eleventh tap gives 11/11 = 1. Later taps give more than 1,
        // which SetValue clamps to the slider's range.
        const float target = static_cast<float>(m_currentPoints) / static_cast<float>(m_maxPoints + 1);
        Engine::Tweens::To(Engine::Ref<Engine::Slider>(slider), &Engine::Slider::Value, &Engine::Slider::SetValue,
                           target, kGaugeDuration);
    }

    if (slider) Punch(slider->GetTransform());
    if (Engine::Label* text = m_tapText.Get()) Punch(text->GetTransform());

    // Judged by the count before this tap: with a maximum of 10, taps 1 to 10 report false and the
    // eleventh true. Invoked last, so listeners that read CurrentPoints() find this tap included.
    m_onTapEvent.Invoke(before >= max);
}

void FinishMenu::Punch(Engine::Transform& transform) const {
    // OnShowStart does without the flag, since it sets the scale to 1 itself right after its kill.
    Engine::Tweens::Kill(transform, true);
    Engine::Tweens::PunchScale(transform, m_sliderPunch, m_sliderPunchDuration, m_sliderPunchVibrato,
                               m_sliderPunchElasticity);
}

}  // namespace Menus

ENGINE_REGISTER(Menus::FinishMenu) {
    using M = Menus::FinishMenu;
    type.Base<VantorTools::Menus::Menu>();
    type.Field("m_tapText", &M::m_tapText);
    type.Field("m_slider", &M::m_slider);
    type.Field("m_sliderPunch", &M::m_sliderPunch);
    type.Field("m_sliderPunchDuration", &M::m_sliderPunchDuration);
    type.Field("m_sliderPunchVibrato", &M::m_sliderPunchVibrato);
    type.Field("m_sliderPunchElasticity", &M::m_sliderPunchElasticity);
    type.Field("m_fill", &M::m_fill);
    type.Field("m_tapButton", &M::m_tapButton);
    type.Field("m_midleColor", &M::m_midleColor);
    type.Field("m_topColor", &M::m_topColor);
    type.Field("m_maxPoints", &M::m_maxPoints);
    type.Field("m_currentPoints", &M::m_currentPoints);
    type.Field("m_onTapEvent", &M::m_onTapEvent);
    type.Method("OnTap", &M::OnTap);
}
