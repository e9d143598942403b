/*
 * Translates SDL's mouse, touch and key events into the engine's pointer and key events, in
 * drawable pixels with the origin at the bottom left. The mouse and the touches share one set of
 * ids: the mouse is always 0, and a finger takes the lowest id free when it lands and keeps it
 * until it lifts. Translate is the entry point and relies on the sizes from SetSize. Its return
 * value tells the caller whether the event was dealt with, even if nothing was queued.
 */
#include "engine/Render/WindowInput.h"

#include <algorithm>

namespace Engine {

// At least 1 each, because FromWindowPoint divides by the window size.
void WindowInput::SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    m_windowWidth = std::max(windowWidth, 1);
    m_windowHeight = std::max(windowHeight, 1);
    m_pixelWidth = std::max(pixelWidth, 1);
    m_pixelHeight = std::max(pixelHeight, 1);
}

void WindowInput::Reset() {
    m_fingers.clear();
    m_mouseDown = false;
}

// Scales window units to pixels and turns y upward. With a 540 x 960 window of 1080 x 1920 pixels,
// the top-left point (0, 0) becomes (1, 1919).
Vector2 WindowInput::FromWindowPoint(float x, float y) const {
    // The centre of the pixel under the pointer.
    const float sx = static_cast<float>(m_pixelWidth) / static_cast<float>(m_windowWidth);
    const float sy = static_cast<float>(m_pixelHeight) / static_cast<float>(m_windowHeight);
    return {(x + 0.5f) * sx, (static_cast<float>(m_windowHeight) - y - 0.5f) * sy};
}

// SDL gives touches as fractions of the window, 0 to 1 from the top left, so only the pixel size
// matters. Values outside are pulled to the edge.
Vector2 WindowInput::FromTouch(float x, float y) const {
    return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(m_pixelWidth),
            (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(m_pixelHeight)};
}

bool WindowInput::IdTaken(int id) const {
    if (id == 0 && m_mouseDown) return true;
    return std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; });
}

// With 0 and 2 taken this gives 1. While the mouse button is held, the first finger gets 1 as
// well.
int WindowInput::LowestFreeId() const {
    int id = 0;
    while (IdTaken(id)) ++id;
    return id;
}

// Finger ids are matched together with their touch device, as two devices may use the same one.
// The pointer lasts only until m_fingers changes.
const WindowInput::Finger* WindowInput::Find(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const Finger& f : m_fingers) {
        if (f.touch == touch && f.finger == finger) return &f;
    }
    return nullptr;
}

std::optional<Key> WindowInput::KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_SPACE: return Key::Space;
        case SDLK_r: return Key::R;
        default: return std::nullopt;
    }
}

bool WindowInput::Translate(const SDL_Event& event, PointerEventQueue& queue) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes from touches are swallowed, since the touch itself
            // already arrives as a finger event.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            const Vector2 at = FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool fingerZeroTouching =
                std::any_of(m_fingers.begin(), m_fingers.end(), [](const Finger& f) { return f.id == 0; });
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A touch holds finger 0: the mouse waits until it is free.
                if (m_mouseDown || fingerZeroTouching) return true;
                m_mouseDown = true;
                queue.Push(0, PointerKind::Down, at);
            } else if (m_mouseDown) {
                m_mouseDown = false;
                queue.Push(0, PointerKind::Up, at);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            const bool fingerZeroTouching =
                std::any_of(m_fingers.begin(), m_fingers.end(), [](const Finger& f) { return f.id == 0; });
            if (!fingerZeroTouching) {
                // Sent with or without the button held, so a Move for id 0 may come without a Down
                // before it.
                queue.Push(0, PointerKind::Move,
                           FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return true;
        }
        case SDL_FINGERDOWN: {
            // A second Down for a finger already held would give it two ids.
            if (Find(event.tfinger.touchId, event.tfinger.fingerId)) return true;
            const int id = LowestFreeId();
            m_fingers.push_back({event.tfinger.touchId, event.tfinger.fingerId, id});
            queue.Push(id, PointerKind::Down, FromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            if (const Finger* f = Find(event.tfinger.touchId, event.tfinger.fingerId)) {
                queue.Push(f->id, PointerKind::Move, FromTouch(event.tfinger.x, event.tfinger.y));
            }
            return true;
        }
        case SDL_FINGERUP: {
            if (const Finger* f = Find(event.tfinger.touchId, event.tfinger.fingerId)) {
                // Copied first, because erasing shifts the elements that `f` points into.
                const int id = f->id;
                queue.Push(id, PointerKind::Up, FromTouch(event.tfinger.x, event.tfinger.y));
                std::erase_if(m_fingers, [id](const Finger& other) { return other.id == id; });
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key gives one Down, not a stream of them.
            if (event.key.repeat) return true;
            if (const auto key = KeyOf(event.key.keysym.sym)) queue.Push(KeyEvent{*key, event.type == SDL_KEYDOWN});
            return true;
        }
        // Left to the caller, which looks for quit and window events among these.
        default: return false;
    }
}

}  // namespace Engine
