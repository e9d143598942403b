#pragma once
// The finish tap gauge: a full-screen tap target that fills a gauge of ten points, recolouring and punching
// it at each tap, and tells its listeners whether the gauge was already full.
#include <functional>

#include "VantorTools/Menus/Menu.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/ListenerList.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/Slider.h"

namespace Menus {

class FinishMenu : public VantorTools::Menus::Menu {
    ENGINE_REFLECTABLE();

public:
    // The listener is skipped once its owner is destroyed (a boss line goes with its level).
    void AddOnTapListener(std::function<void(bool)> action, const Engine::Object* owner = nullptr);
    template <typename R>
    void AddOnTapListener(R* receiver, void (R::*method)(bool)) {
        m_onTapEvent.AddListener(receiver, method);
    }

    int CurrentPoints() const { return m_currentPoints; }
    int MaxPoints() const { return m_maxPoints; }
    Engine::Button* TapButton() const { return m_tapButton.Get(); }
    Engine::Slider* Gauge() const { return m_slider.Get(); }
    Engine::Image* Fill() const { return m_fill.Get(); }

    // One tap on the gauge, as the tap button routes it between show end and hide start.
    void OnTap();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;

private:
    void RouteTaps(bool routed);
    // A punch starts from the scale it finds: the previous one is ended first so the gauge never drifts.
    void Punch(Engine::Transform& transform) const;

    Engine::Ref<Engine::Label> m_tapText;
    Engine::Ref<Engine::Slider> m_slider;
    Engine::Vector3 m_sliderPunch{0.2f, 0.2f, 0.0f};
    float m_sliderPunchDuration = 0.2f;
    int m_sliderPunchVibrato = 1;
    float m_sliderPunchElasticity = 1.0f;
    Engine::Ref<Engine::Image> m_fill;
    Engine::Ref<Engine::Button> m_tapButton;
    Engine::Color m_midleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_topColor{1.0f, 1.0f, 1.0f, 1.0f};
    int m_maxPoints = 10;
    int m_currentPoints = 0;
    Engine::ListenerList<bool> m_onTapEvent;
    Engine::Ref<Engine::Button> m_routedButton;
};

}  // namespace Menus
