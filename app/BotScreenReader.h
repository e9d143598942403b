#pragma once
// What the autoplay bot sees of the game's screens: the button a finger can press now on a screen that is
// shown (the next and restart buttons, the finish gauge's tap target), and where it is on the screen.
#include <cstdint>
#include <optional>

#include "engine/Math/Vector.h"

namespace Engine {
class Button;
}

namespace Quarro::App {

class BotScreenReader {
public:
    enum class Screen { Finish, Win, Lose };
    struct Press {
        Screen screen = Screen::Win;
        Engine::Vector2 point{0.0f};  // screen pixels, origin bottom-left
        std::uint64_t buttonId = 0;   // to tell one button from another across frames
    };

    // The button of a shown screen that is active, interactable and not covered at its centre.
    static std::optional<Press> PressableButton();
    // Where the centre of a button on a screen-space canvas is on the screen; none for other canvases.
    static std::optional<Engine::Vector2> ScreenPoint(const Engine::Button& button);
    // Where a finger presses it: the centre, or another point of it when something covers the centre;
    // none while it is covered everywhere tried (a transition's blocker).
    static std::optional<Engine::Vector2> TouchPoint(const Engine::Button& button);
    // Whether a finger put down at `point` would press `button` (nothing above it there, no blocker).
    static bool Reaches(Engine::Vector2 point, const Engine::Button& button);
    // Whether a finger put down at `point` would touch no UI at all.
    static bool IsClear(Engine::Vector2 point);
};

}  // namespace Quarro::App
