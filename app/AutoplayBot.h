#pragma once
// The autoplay bot: plays through the same touch layer a person uses, with one finger. When the level waits
// for its first touch it touches a free spot of the screen; while the runner runs it holds the finger and
// drags it sideways toward the line its planner picks, lifting and landing again when the finger nears the
// edge of the screen. When a screen shows a button it lifts the finger and taps the button: next, restart,
// and the finish gauge again and again at a human pace until the screen goes.
//
// It only reads what a player sees and only acts through pointer events. Its lapses and its pace come
// from its own seeded generator, never from the game's, so the game's random sequence is untouched.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "BotLanePlanner.h"
#include "BotScreenReader.h"
#include "BotSkill.h"
#include "engine/Core/Ref.h"
#include "engine/Input/InputSource.h"
#include "engine/Math/Vector.h"

namespace Quarro {
class FinishLine;
class Player;
}  // namespace Quarro

namespace Quarro::App {

class AutoplayBot final : public Engine::InputSource {
public:
    static constexpr std::uint32_t DefaultSeed = 20261223u;
    static constexpr int Finger = 0;

    explicit AutoplayBot(std::uint32_t seed = DefaultSeed, std::optional<BotSkill> skill = std::nullopt);

    void Produce(std::uint64_t frame, Engine::PointerEventQueue& queue) override;

private:
    // True when a screen's button took this frame's input.
    bool PressScreenButton(std::uint64_t frame, Engine::PointerEventQueue& queue);
    void Play(std::uint64_t frame, Engine::PointerEventQueue& queue);
    void Steer(Quarro::Player& runner, std::uint64_t frame, Engine::PointerEventQueue& queue);

    Quarro::Player* FindRunner();
    void MeetRunner(Quarro::Player& runner, std::uint64_t frame);
    bool PastTheFinish(const Quarro::Player& runner);
    std::optional<Engine::Vector2> FreeSpot() const;

    void Down(Engine::Vector2 at, Engine::PointerEventQueue& queue);
    void Lift(Engine::PointerEventQueue& queue);
    int Between(int low, int high);

    // The line to steer to now: the planner's choice of a few frames ago, off by the skill's noise.
    float SkilledTarget(float planned, std::uint64_t frame);

    std::mt19937 m_random;
    BotLanePlanner m_planner;
    std::optional<BotSkill> m_skill;
    std::deque<float> m_decisions;
    float m_noise = 0.0f;
    std::uint64_t m_nextNoiseFrame = 0;

    bool m_down = false;
    Engine::Vector2 m_finger{0.0f};
    std::optional<std::uint64_t> m_tapUpFrame;  // a tap in progress lifts then
    std::uint64_t m_nextTapFrame = 0;
    std::uint64_t m_seenButton = 0;  // the pressable button of the previous frame
    std::optional<BotScreenReader::Screen> m_lastEnding;

    Engine::Ref<Quarro::Player> m_runner;
    Engine::Ref<Quarro::FinishLine> m_finishLine;
    bool m_runnerStarted = false;
    std::uint64_t m_nextTouchFrame = 0;
    std::uint64_t m_pressFrame = 0;
    int m_wonInARow = 0;
};

}  // namespace Quarro::App
