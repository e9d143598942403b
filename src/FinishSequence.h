#pragma once
// A self-contained tap-to-fill finish: each tap fills a slider and punches it, the fill changes colour as
// points rise, and once the gauge is past full the next tap hides it and flags the kill on a set of
// animation controllers. The scene binds `tap` to a button and `StartFinish` to an animation event.
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Math/Color.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"

class FinishSequence : public Engine::Component {
public:
    static constexpr const char* KillParam = "kill";
    static constexpr const char* FinishParam = "Finish";
    static constexpr const char* FinishTriggerParam = "FinishTrigger";

    // Counts a tap while the gauge is not past full; the tap after that completes the sequence.
    void tap();
    // Starts the finish on the set piece (index 2) and the runner (index 0).
    void StartFinish();

    void Update() override;

    std::vector<Engine::Ref<Engine::Animator>> animators;
    bool kill = false;
    int maxPoints = 10;
    int curPoints = 0;
    Engine::Ref<Engine::SceneObject> text;
    Engine::Ref<Engine::Slider> slider;
    Engine::Color colorA;
    Engine::Color colorB;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::ParticleSystem> tapFeedback;

private:
    Engine::Animator* AnimatorAt(std::size_t index, const char* purpose) const;
    void TweenFillTo(const Engine::Color& color) const;
};
