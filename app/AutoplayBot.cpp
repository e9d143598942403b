/*
 * Turns what the bot sees on each frame into at most one pointer event for a single finger.
 * Produce finishes a tap in progress first, then serves a screen's button, and only then plays the
 * course, where the planner's lateral target becomes a sideways drag. m_down and m_finger mirror
 * what has been pushed to the queue, so events go out through Down, Lift and the Move at the end
 * of Steer. The waits are stored as absolute frame numbers, so the code relies on frame not
 * running backwards.
 */
#include "AutoplayBot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Quarro/FinishLine.h"
#include "Quarro/Player.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/PointerEventQueue.h"
#include "engine/Input/Screen.h"

namespace Quarro::App {

namespace {
constexpr float kPixelsPerUnit = 18.0f;       // finger travel per unit of lateral error, per frame
// Reached at an error of 24 / 18, about 1.33 units; a larger one drags no faster.
constexpr float kMaxStep = 24.0f;             // pixels per frame
constexpr std::uint64_t kStartPatience = 20;  // frames a first touch is held before trying again

// What the log says the finger pressed; the end-to-end tests read it.
const char* WhatIsPressed(BotScreenReader::Screen screen) {
    switch (screen) {
        case BotScreenReader::Screen::Finish: return "the finish gauge";
        case BotScreenReader::Screen::Win: return "the win screen's button";
        case BotScreenReader::Screen::Lose: return "the lose screen's button";
    }
    return "";
}
}  // namespace

// The planner holds a reference to m_random, so both draw from one sequence and an extra draw in
// either shifts the later draws of both.
AutoplayBot::AutoplayBot(std::uint32_t seed, std::optional<BotSkill> skill)
    : m_random(seed), m_planner(m_random), m_skill(std::move(skill)) {}

float AutoplayBot::SkilledTarget(float planned, std::uint64_t frame) {
    if (!m_skill) return planned;
    // The queue delays decisions: with reactionFrames at 3 it keeps 4, and the front is the one
    // from three steered frames ago. While it fills, the front is the first decision.
    m_decisions.push_back(planned);
    while (m_decisions.size() > static_cast<std::size_t>(m_skill->reactionFrames) + 1) m_decisions.pop_front();
    // One offset is held for 30 to 90 frames, which makes a steady bias instead of jitter.
    if (frame >= m_nextNoiseFrame) {
        m_noise = std::uniform_real_distribution<float>(-m_skill->laneNoise, m_skill->laneNoise)(m_random);
        m_nextNoiseFrame = frame + static_cast<std::uint64_t>(Between(30, 90));
    }
    return m_decisions.front() + m_noise;
}

int AutoplayBot::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

void AutoplayBot::Down(Engine::Vector2 at, Engine::PointerEventQueue& queue) {
    m_finger = at;
    queue.Push(Finger, Engine::PointerKind::Down, m_finger);
    m_down = true;
}

void AutoplayBot::Lift(Engine::PointerEventQueue& queue) {
    queue.Push(Finger, Engine::PointerKind::Up, m_finger);
    m_down = false;
}

void AutoplayBot::Produce(std::uint64_t frame, Engine::PointerEventQueue& queue) {
    // Nothing else runs during a tap, so no Move or second Down can come between its Down and Up.
    if (m_tapUpFrame) {
        if (frame >= *m_tapUpFrame) {
            Lift(queue);
            m_tapUpFrame.reset();
        }
        return;
    }
    if (PressScreenButton(frame, queue)) return;
    Play(frame, queue);
}

// Also true on frames that only wait, which keeps Play from steering under a screen.
bool AutoplayBot::PressScreenButton(std::uint64_t frame, Engine::PointerEventQueue& queue) {
    const std::optional<BotScreenReader::Press> press = BotScreenReader::PressableButton();
    if (!press) {
        m_seenButton = 0;
        return false;
    }
    // Kept until MeetRunner counts it; the gauge is no win or loss.
    if (press->screen != BotScreenReader::Screen::Finish) m_lastEnding = press->screen;
    if (press->buttonId != m_seenButton) {
        // A button has just come up: a moment to see it before the thumb gets there.
        m_seenButton = press->buttonId;
        // The later time wins: if a press set 150 and a new button at frame 120 asks for 135, the
        // tap still waits for 150.
        m_nextTapFrame = std::max(m_nextTapFrame, frame + static_cast<std::uint64_t>(Between(8, 20)));
    }
    if (m_down) {
        Lift(queue);
        return true;
    }
    if (frame < m_nextTapFrame) return true;
    Down(press->point, queue);
    Engine::Log::Info(std::string("[Autoplay] taps ") + WhatIsPressed(press->screen) + " at (" +
                      std::to_string(static_cast<int>(press->point.x)) + ", " +
                      std::to_string(static_cast<int>(press->point.y)) + "), frame " + std::to_string(frame));
    m_tapUpFrame = frame + static_cast<std::uint64_t>(Between(3, 5));
    // The gauge is tapped again and again; a next or restart press is given time to take the screen away.
    const bool again = press->screen == BotScreenReader::Screen::Finish;
    m_nextTapFrame = frame + static_cast<std::uint64_t>(again ? Between(8, 12) : Between(40, 60));
    return true;
}

Quarro::Player* AutoplayBot::FindRunner() {
    // The result is not stored here: Play compares it with m_runner to notice a new runner.
    if (Quarro::Player* runner = m_runner.Get()) return runner;
    const std::vector<Quarro::Player*> players = Engine::FindObjectsOfType<Quarro::Player>();
    return players.empty() ? nullptr : players.front();
}

void AutoplayBot::MeetRunner(Quarro::Player& runner, std::uint64_t frame) {
    m_runner = &runner;
    m_finishLine.Reset();
    m_runnerStarted = false;
    if (m_lastEnding == BotScreenReader::Screen::Win) ++m_wonInARow;
    if (m_lastEnding == BotScreenReader::Screen::Lose) m_wonInARow = 0;
    m_lastEnding.reset();
    // The streak is updated above because NewRun derives the carelessness from it, and a skill's
    // fixed chance is set below because NewRun would overwrite it.
    m_planner.NewRun(m_wonInARow);
    if (m_skill) m_planner.SetCarelessness(m_skill->lapseChance);
    m_decisions.clear();
    // A player takes in the new course before touching.
    m_nextTouchFrame = frame + static_cast<std::uint64_t>(Between(20, 40));
}

bool AutoplayBot::PastTheFinish(const Quarro::Player& runner) {
    if (!m_finishLine) {
        const std::vector<Quarro::FinishLine*> lines = Engine::FindObjectsOfType<Quarro::FinishLine>();
        if (lines.empty()) return false;
        m_finishLine = lines.front();
    }
    return runner.Position().x >= m_finishLine->TriggerPosition().x - 0.5f;
}

std::optional<Engine::Vector2> AutoplayBot::FreeSpot() const {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // The lower third, where a thumb rests; elsewhere when something of the UI is there.
    for (const float y : {0.3f, 0.22f, 0.4f, 0.15f, 0.5f}) {
        const Engine::Vector2 spot{width * 0.5f, height * y};
        if (BotScreenReader::IsClear(spot)) return spot;
    }
    return std::nullopt;
}

void AutoplayBot::Play(std::uint64_t frame, Engine::PointerEventQueue& queue) {
    Quarro::Player* runner = FindRunner();
    if (!runner) {
        if (m_down) Lift(queue);
        return;
    }
    if (m_runner.Get() != runner) MeetRunner(*runner, frame);
    // Latched, so a runner that stops later is released by the branch below and not taken for one
    // awaiting its first touch.
    if (runner->IsMoving()) m_runnerStarted = true;

    if (!m_runnerStarted) {
        // The level waits for its first touch.
        if (m_down) {
            // Pressed at frame 100 with no start, the finger lifts at 120 and touches again at 140
            // to 150 at the earliest.
            if (frame >= m_pressFrame + kStartPatience) {
                Lift(queue);
                m_nextTouchFrame = frame + static_cast<std::uint64_t>(Between(20, 30));
            }
            return;
        }
        if (frame < m_nextTouchFrame) return;
        if (const std::optional<Engine::Vector2> spot = FreeSpot()) {
            Down(*spot, queue);
            m_pressFrame = frame;
            Engine::Log::Info("[Autoplay] touches to start at frame " + std::to_string(frame) + " (carelessness " +
                              std::to_string(m_planner.Carelessness()) + ")");
        }
        return;
    }
    if (!runner->IsMoving() || PastTheFinish(*runner)) {
        if (m_down) Lift(queue);
        return;
    }
    Steer(*runner, frame, queue);
}

void AutoplayBot::Steer(Quarro::Player& runner, std::uint64_t frame, Engine::PointerEventQueue& queue) {
    if (!m_down) {
        if (frame < m_nextTouchFrame) return;
        if (const std::optional<Engine::Vector2> spot = FreeSpot()) Down(*spot, queue);
        return;
    }
    const Engine::Vector3 position = runner.Position();
    const float planned = m_planner.TargetLateral(runner, frame);
    // A runner at z 0.5 with target 1.0 has error 0.5, so the finger moves 9 pixels left.
    const float error = SkilledTarget(planned, frame) - position.z;
    // The camera looks along +x from behind: the screen's right is the world's -z.
    m_finger.x += std::clamp(-error * kPixelsPerUnit, -kMaxStep, kMaxStep);
    const float margin = static_cast<float>(Engine::Screen::Width()) * 0.12f;
    if (m_finger.x < margin || m_finger.x > static_cast<float>(Engine::Screen::Width()) - margin) {
        // Only the Up carries this last step. From two frames later Steer can land again at
        // mid-width, with fresh room to drag.
        Lift(queue);
        m_nextTouchFrame = frame + 2;
        return;
    }
    queue.Push(Finger, Engine::PointerKind::Move, m_finger);
}

}  // namespace Quarro::App
