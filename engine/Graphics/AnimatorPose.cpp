/*
 * Turns an animator's parameters and state name into a procedural pose matrix, with clocks kept
 * per animator instance. Advance first moves the run, slash and death clocks on, then builds the
 * matrix from them, with death overriding the other two. Each call also marks its entry as used,
 * and ForgetUnused drops the entries without that mark, so it belongs after a frame's Advance
 * calls.
 */
#include "engine/Graphics/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/Animator.h"
#include "engine/Math/Mathf.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

Matrix4x4 AnimatorPose::Advance(const Animator& animator, float deltaTime) {
    // The first call for an instance creates a fresh State: standing, no swing, no stride.
    State& s = m_states[animator.InstanceId()];
    s.used = true;
    const float dt = std::max(deltaTime, 0.0f);
    const std::string& current = animator.CurrentState();

    // Run: the stride weight follows the speed quickly but not in one frame, so stopping does not snap.
    const float speed = animator.HasParameter(MoveSpeedParameter) ? animator.GetFloat(MoveSpeedParameter) : 0.0f;
    const float wantedWeight = Mathf::Clamp01(std::abs(speed));
    // At 6 per second a full start or stop takes 1/6 s, or 0.1 per frame at 60 frames a second.
    s.runWeight = Mathf::MoveTowards(s.runWeight, wantedWeight, dt * 6.0f);
    // The bob uses |sin|, which repeats every PI, so this gives StridesPerSecond bobs a second,
    // and wrapping at 2 PI causes no jump.
    if (s.runWeight > 0.0f) s.runPhase = std::fmod(s.runPhase + dt * StridesPerSecond * Mathf::PI, 2.0f * Mathf::PI);

    // Slash: a new trigger or entering the state starts a swing.
    const bool slashTrigger = animator.IsTriggerSet(SlashParameter);
    const bool enteredSlash = current == SlashParameter && s.lastState != SlashParameter;
    // Only the trigger's rising edge counts, so one that stays set over several frames gives one
    // swing. A new edge during a swing restarts it.
    if ((slashTrigger && !s.slashTriggerWasSet) || enteredSlash) s.slashTime = 0.0f;
    else if (s.slashTime >= 0.0f) s.slashTime += dt;
    if (s.slashTime > SlashDuration) s.slashTime = -1.0f;
    s.slashTriggerWasSet = slashTrigger;

    // Death.
    if (animator.IsTriggerSet(DeathParameter)) s.deathForGood = true;
    const bool dying = s.deathForGood || current == DeathParameter || animator.GetBool(DeathParameter);
    // The first dying frame starts at 0 without adding dt, so the fall begins upright.
    if (!dying) s.deathTime = -1.0f;
    else if (s.deathTime < 0.0f) s.deathTime = 0.0f;
    else s.deathTime += dt;
    s.lastState = current;

    Matrix4x4 pose(1.0f);
    if (s.deathTime >= 0.0f) {
        // Quick at first, then settling: halfway through the time, fall is 0.75, which is 67.5 of
        // the 90 degrees.
        const float fall = EaseOutQuad(Mathf::Clamp01(s.deathTime / DeathDuration));
        return glm::rotate(pose, -0.5f * Mathf::PI * fall, Vector3(1.0f, 0.0f, 0.0f));
    }
    const float bob = RunBobHeight * s.runWeight * std::abs(std::sin(s.runPhase));
    pose = glm::translate(pose, Vector3(0.0f, bob, 0.0f));
    if (s.slashTime >= 0.0f) {
        const float u = s.slashTime / SlashDuration;
        // sin(PI * u) goes 0, 1, 0, so the model turns to 55 degrees at mid-swing and is back when
        // it ends.
        pose = glm::rotate(pose, 55.0f * Mathf::Deg2Rad * std::sin(Mathf::PI * u), Vector3(0.0f, 1.0f, 0.0f));
    }
    // Each glm::rotate multiplies on the right, so the model is leaned first, then swung, then
    // lifted.
    return glm::rotate(pose, 8.0f * Mathf::Deg2Rad * s.runWeight, Vector3(1.0f, 0.0f, 0.0f));
}

// Clearing the marks starts the next round. An animator that skips a round loses its State,
// including deathForGood.
void AnimatorPose::ForgetUnused() {
    std::erase_if(m_states, [](const auto& entry) { return !entry.second.used; });
    for (auto& entry : m_states) entry.second.used = false;
}

}  // namespace Engine
