#pragma once
// How the renderer poses a simple model from its animator's parameters:
//  - "MoveSpeed" (float): the model bobs and leans forward as it runs (full stride from 1 up);
//  - "Slash" (trigger, or entering a state of that name): a swing about the model's up axis;
//  - "Death": the model tips over backwards and stays down, while the bool holds, while the animator is in a
//    state of that name, or for good once the trigger was seen.
// The pose is a matrix in the animator object's own space (pivot at its origin, a character's feet).
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Math/Vector.h"

namespace Engine {

class Animator;

class AnimatorPose {
public:
    static constexpr const char* MoveSpeedParameter = "MoveSpeed";
    static constexpr const char* SlashParameter = "Slash";
    static constexpr const char* DeathParameter = "Death";
    static constexpr float SlashDuration = 0.35f;  // seconds
    static constexpr float DeathDuration = 0.45f;
    static constexpr float RunBobHeight = 0.12f;  // world units at full stride
    static constexpr float StridesPerSecond = 2.6f;

    // Advances the animator's pose by `deltaTime` and returns it; call once a frame per animator.
    Matrix4x4 Advance(const Animator& animator, float deltaTime);
    // Forgets the animators that were not advanced since the previous call.
    void ForgetUnused();
    std::size_t TrackedCount() const { return m_states.size(); }

private:
    struct State {
        float runPhase = 0.0f;
        float runWeight = 0.0f;
        float slashTime = -1.0f;  // < 0: not swinging
        float deathTime = -1.0f;  // < 0: standing
        bool slashTriggerWasSet = false;
        bool deathForGood = false;
        std::string lastState;
        bool used = false;
    };
    std::unordered_map<std::uint64_t, State> m_states;
};

}  // namespace Engine
