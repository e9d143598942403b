#pragma once
// Turns a window's SDL events into the engine's pointer and key events. The mouse is finger 0; touch
// fingers take the lowest free small ids (0 too while the mouse button is up). Positions become screen
// pixels with the origin at the bottom-left, y upward: mouse positions arrive in window points, touch
// positions as fractions of the window.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Input/Key.h"
#include "engine/Input/PointerEventQueue.h"

namespace Engine {

class WindowInput {
public:
    // The window's size in points and its drawable size in pixels (they differ on high-density displays).
    void SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Pushes what the event means for input; true when it was an input event (handled or deliberately
    // dropped, like the mouse events SDL makes up from touches).
    bool Translate(const SDL_Event& event, PointerEventQueue& queue);
    // Forgets every finger and the mouse button (focus lost: the input service cancels the touches).
    void Reset();

    static std::optional<Key> KeyOf(SDL_Keycode key);
    int FingerCount() const { return static_cast<int>(m_fingers.size()); }

private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int id = 0;
    };
    Vector2 FromWindowPoint(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;
    int LowestFreeId() const;
    bool IdTaken(int id) const;
    const Finger* Find(SDL_TouchID touch, SDL_FingerID finger) const;

    int m_windowWidth = 1;
    int m_windowHeight = 1;
    int m_pixelWidth = 1;
    int m_pixelHeight = 1;
    bool m_mouseDown = false;
    std::vector<Finger> m_fingers;
};

}  // namespace Engine
