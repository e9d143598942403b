#pragma once
// A pause of game time: the menu shows or hides after it without any animation of its own.
#include "VantorTools/Menus/Transitions/Transition.h"
#include "engine/Core/Routine.h"
#include "engine/Reflection/Reflectable.h"

namespace VantorTools::Menus::Transitions {

class Wait : public Transition {
    ENGINE_REFLECTABLE();

public:
    void Play(Menu& menu, Action callback) override;
    void SetToFrom(Menu& menu) override { StopRunning(menu); }
    void SetToTo(Menu& menu) override { StopRunning(menu); }

    void SetDuration(float value) { duration = value; }

    // Waits `seconds` of scaled time, then calls back; never within the frame it starts in.
    static Engine::Routine WaitRoutine(float seconds, Action callback);

private:
    float duration = 0.25f;
};

}  // namespace VantorTools::Menus::Transitions
