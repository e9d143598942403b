/*
 * Feeds hand-built SDL events to a WindowInput and checks what comes out of the PointerEventQueue
 * behind it. Each test calls Translate with the events in order, then takes the queued pointers
 * and keys and compares them with the expected list. Translate keeps state between calls, namely
 * which finger ids are held, so the order of the events within a test matters. Its return value
 * tells input events from those left to the window, even when an input event queues nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Render/WindowInput.h"

using namespace Engine;

namespace {

// `which` names the device. Zero stands for an ordinary mouse here, while SDL_TOUCH_MOUSEID marks
// the mouse events that SDL makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse's window coordinates, x and y are fractions of the window from 0 to 1, with y
// growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // All fingers share one touch device, so only fingerId tells them apart.
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyPress(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class WindowInputTest : public ::testing::Test {
protected:
    // Each window unit covers 1080 / 540 = 2 pixels both ways, so a missing scale shows up in the
    // expected positions.
    void SetUp() override { input.SetSize(540, 960, 1080, 1920); }  // a high-density window
    // Take empties the queue, so each call returns only what arrived since the last one. Keys
    // taken along the way are dropped.
    std::vector<PointerEvent> Pointers() {
        std::vector<PointerEvent> pointers;
        std::vector<KeyEvent> keys;
        queue.Take(pointers, keys);
        return pointers;
    }
    WindowInput input;
    PointerEventQueue queue;
};

TEST_F(WindowInputTest, TheMouseIsFingerZeroInPixelsFromTheBottomLeft) {
    input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), queue);
    input.Translate(MouseMotion(270, 480), queue);
    input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 539, 959), queue);
    // A mouse position means the middle of its window unit. For (270, 480), x is (270 + 0.5) * 2 =
    // 541 and y is 1920 - (480 + 0.5) * 2 = 959.
    const std::vector<PointerEvent> expected = {{0, PointerKind::Down, {1.0f, 1919.0f}},
                                                {0, PointerKind::Move, {541.0f, 959.0f}},
                                                {0, PointerKind::Up, {1079.0f, 1.0f}}};
    EXPECT_EQ(Pointers(), expected);
}

TEST_F(WindowInputTest, TouchesTakeTheLowestFreeIdsAndShareThemWithTheMouse) {
    input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), queue);  // mouse: 0
    input.Translate(Finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f), queue);  // 1
    input.Translate(Finger(SDL_FINGERDOWN, 101, 0.0f, 1.0f), queue);   // 2
    input.Translate(Finger(SDL_FINGERUP, 100, 0.5f, 0.25f), queue);    // frees 1
    input.Translate(MouseButton(SDL_MOUSEBUTTONUP, 10, 10), queue);    // frees 0
    input.Translate(Finger(SDL_FINGERDOWN, 102, 1.0f, 0.0f), queue);   // 0
    input.Translate(Finger(SDL_FINGERDOWN, 103, 0.5f, 0.5f), queue);   // 1
    input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), queue);  // finger 0 is a touch: waits
    input.Translate(MouseMotion(20, 20), queue);                       // and no hover either
    input.Translate(Finger(SDL_FINGERMOTION, 101, 0.25f, 0.75f), queue);
    const std::vector<PointerEvent> pointers = Pointers();
    std::vector<std::pair<int, PointerKind>> seen;
    for (const PointerEvent& p : pointers) seen.emplace_back(p.fingerId, p.kind);
    // Ten events give eight entries, because the mouse press and motion made while a touch holds
    // id 0 add nothing.
    const std::vector<std::pair<int, PointerKind>> expected = {
        {0, PointerKind::Down}, {1, PointerKind::Down}, {2, PointerKind::Down}, {1, PointerKind::Up},
        {0, PointerKind::Up},   {0, PointerKind::Down}, {1, PointerKind::Down}, {2, PointerKind::Move}};
    EXPECT_EQ(seen, expected);
    // Touches get no half-unit shift: x is 0.5 * 1080 = 540 and y is (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(pointers[1].position, Vector2(540.0f, 1440.0f)) << "touch fractions of the window, y flipped";
    EXPECT_EQ(pointers[2].position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(pointers[7].position, Vector2(270.0f, 480.0f));
    // Fingers 101, 102 and 103 are still down. The mouse press that found id 0 taken does not
    // count.
    EXPECT_EQ(input.FingerCount(), 3);
    // Reset forgets the fingers without queueing an Up for them; the empty queue below depends on
    // that.
    input.Reset();
    EXPECT_EQ(input.FingerCount(), 0);
    input.Translate(Finger(SDL_FINGERMOTION, 101, 0.25f, 0.75f), queue);
    EXPECT_TRUE(Pointers().empty()) << "forgotten fingers say nothing more";
}

TEST_F(WindowInputTest, MouseEventsMadeUpFromTouchesAndOtherButtonsAreDropped) {
    // True means the event was recognised as input, although nothing is queued for it.
    EXPECT_TRUE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), queue));
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(input.Translate(right, queue));
    EXPECT_TRUE(Pointers().empty());
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(input.Translate(other, queue)) << "not input: left to the window";
}

TEST_F(WindowInputTest, ThePlayersKeysArriveAsPressesAndReleasesWithoutRepeats) {
    input.Translate(KeyPress(SDL_KEYDOWN, SDLK_F3), queue);
    input.Translate(KeyPress(SDL_KEYDOWN, SDLK_F3, true), queue);
    input.Translate(KeyPress(SDL_KEYUP, SDLK_F3), queue);
    input.Translate(KeyPress(SDL_KEYDOWN, SDLK_a), queue);
    input.Translate(KeyPress(SDL_KEYDOWN, SDLK_r), queue);
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    queue.Take(pointers, keys);
    // The repeated F3 press adds no entry, and neither does the A key, which is not among the keys
    // passed on.
    const std::vector<KeyEvent> expected = {{Key::F3, true}, {Key::F3, false}, {Key::R, true}};
    EXPECT_EQ(keys, expected);
    // The first pair spells out its type so that the braced pairs after it can take the same one.
    for (auto [sdl, key] : {std::pair{SDLK_ESCAPE, Key::Escape}, {SDLK_F1, Key::F1}, {SDLK_SPACE, Key::Space}}) {
        EXPECT_EQ(WindowInput::KeyOf(sdl), key);
    }
}

}  // namespace
