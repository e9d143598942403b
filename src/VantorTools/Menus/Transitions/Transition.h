#pragma once
// A reusable data asset that animates a menu's body when it is shown or hidden. It keeps no state of a run:
// each run is a routine that the menu manager starts and tracks per menu, so one asset serves many menus.
#include <functional>

#include "engine/Assets/Asset.h"

namespace VantorTools::Menus {
class Menu;
class Body;
class MenuManager;
}  // namespace VantorTools::Menus

namespace VantorTools::Menus::Transitions {

class Transition : public Engine::Asset {
public:
    using Action = std::function<void()>;

    // Starts animating the menu's body; `callback` runs once, when the animation has ended.
    virtual void Play(Menu& menu, Action callback) = 0;
    // Stop the menu's running transition and put its body in this transition's start or end state.
    virtual void SetToFrom(Menu& menu) = 0;
    virtual void SetToTo(Menu& menu) = 0;

protected:
    // The body to animate, or none (and one error naming the menu).
    static Body* BodyOf(Menu& menu);
    static void StopRunning(Menu& menu);
    // The manager that runs the menu's routines, or none (and one error naming the menu).
    static MenuManager* ManagerOf(Menu& menu);
};

}  // namespace VantorTools::Menus::Transitions
