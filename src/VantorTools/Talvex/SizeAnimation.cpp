/*
 * Pulses an object's scale once. Play() sets m_time to zero, Update() carries it forward, and a
 * negative m_time means idle, so Update() returns at once.
 */
#include "VantorTools/Talvex/SizeAnimation.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace VantorTools::Talvex {

void SizeAnimation::Play(bool restart) {
    if (restart || !IsPlaying()) m_time = 0.0f;
}

void SizeAnimation::Update() {
    if (!IsPlaying()) return;
    // Real time: the inspector keeps working while a tester has paused the game's clock.
    m_time += Engine::Time::UnscaledDeltaTime();
    const float t = duration > 0.0f ? m_time / duration : 1.0f;
    if (t >= 1.0f) {
        m_time = -1.0f;
        GetTransform().SetLocalScale(Engine::Vector3(1.0f));
        return;
    }
    // Half a sine wave: no change at t = 0, the peak of 1.08 at t = 0.5 with amount 0.08, then
    // back towards 1.
    const float scale = 1.0f + amount * std::sin(t * 3.14159265f);
    GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
}

}  // namespace VantorTools::Talvex

ENGINE_REGISTER(VantorTools::Talvex::SizeAnimation) {
    using S = VantorTools::Talvex::SizeAnimation;
    type.Field("duration", &S::duration);
    type.Field("amount", &S::amount);
}
