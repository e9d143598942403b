/*
 * Emits, moves and expires particles that live in one vector per system. Play and Emit append to
 * it, Update ages and moves its particles through Simulate, and ColorOf and SizeOf derive a
 * particle's look from its age without changing it. All random values come from one generator
 * state, so the order of the draws decides what a given seed produces.
 */
#include "engine/Graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Quaternion.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

void ParticleSystem::Awake() {
    // Zero means no seed was set, so one set before Awake is kept. The final | 1u rules out zero,
    // a state xorshift can never leave.
    if (m_random == 0) m_random = static_cast<std::uint32_t>(InstanceId() * 2654435761u) | 1u;
    if (m_playOnAwake) Play();
}

float ParticleSystem::NextFloat() {
    // xorshift32: plenty for sparks, and independent of the game's generator.
    if (m_random == 0) m_random = 1u;
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just
    // below 1.
    return static_cast<float>(m_random >> 8) / 16777216.0f;
}

void ParticleSystem::Play() { Emit(m_burstCount); }

// Adds at most what fits under MaxParticles: with 1990 alive, a burst of 24 adds only 10. A zero
// or negative count does nothing.
void ParticleSystem::Emit(int count) {
    const int room = MaxParticles - ParticleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const Vector3 origin = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const float cosSpread = std::cos(m_spreadAngle * Mathf::Deg2Rad);
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +y, then turned to the object's up.
        const float y = 1.0f - NextFloat() * (1.0f - cosSpread);
        // Radius of the unit sphere's slice at height y; the max keeps rounding from putting a
        // negative number under the root. A spread of 180 degrees has cosine -1, so y spans the
        // whole sphere.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float angle = NextFloat() * 2.0f * Mathf::PI;
        const Vector3 direction = rotation * Vector3(ring * std::cos(angle), y, ring * std::sin(angle));
        Particle particle;
        particle.position = origin;
        particle.velocity = direction * Range(m_minSpeed, m_maxSpeed);
        // The floor keeps the lifetime above zero, because ColorOf and SizeOf divide by it.
        particle.lifetime = std::max(Range(m_minLifetime, m_maxLifetime), 1e-3f);
        particle.sizeScale = Range(0.7f, 1.3f);
        m_particles.push_back(particle);
    }
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f || m_particles.empty()) return;
    // Exponential decay makes drag independent of the frame rate: a drag of 2 over half a second
    // keeps exp(-1) = 0.37 of the speed, in one step or in many.
    const float keep = std::exp(-m_drag * deltaTime);
    for (Particle& p : m_particles) {
        p.age += deltaTime;
        p.velocity = p.velocity * keep + Vector3(0.0f, -m_gravity * deltaTime, 0.0f);
        // Uses the velocity just updated, so drag and gravity already act on this step's movement.
        p.position += p.velocity * deltaTime;
    }
    // Expiry comes after ageing, so the particles left for drawing are all younger than their
    // lifetime.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = Mathf::Clamp01(particle.age / particle.lifetime);
    return {Mathf::Lerp(m_startColor.r, m_endColor.r, t), Mathf::Lerp(m_startColor.g, m_endColor.g, t),
            Mathf::Lerp(m_startColor.b, m_endColor.b, t), Mathf::Lerp(m_startColor.a, m_endColor.a, t)};
}

// With the default sizes a particle halfway through its life measures 0.15 times its own scale.
float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = Mathf::Clamp01(particle.age / particle.lifetime);
    return Mathf::Lerp(m_startSize, m_endSize, t) * particle.sizeScale;
}

// Takes the limits in either order and raises negative ones to zero: (0.8, 0.4) stores 0.4 and
// 0.8.
void ParticleSystem::SetLifetime(float minimum, float maximum) {
    m_minLifetime = std::max(std::min(minimum, maximum), 0.0f);
    m_maxLifetime = std::max(std::max(minimum, maximum), 0.0f);
}

void ParticleSystem::SetSpeed(float minimum, float maximum) {
    m_minSpeed = std::min(minimum, maximum);
    m_maxSpeed = std::max(minimum, maximum);
}

void ParticleSystem::SetSizes(float start, float end) {
    m_startSize = std::max(start, 0.0f);
    m_endSize = std::max(end, 0.0f);
}

void ParticleSystem::SetColors(const Color& start, const Color& end) {
    m_startColor = start;
    m_endColor = end;
}

// Past 180 degrees the cosine would rise again and narrow the cone, hence the upper limit.
void ParticleSystem::SetSpreadAngle(float degrees) { m_spreadAngle = std::clamp(degrees, 0.0f, 180.0f); }

}  // namespace Engine

ENGINE_REGISTER(Engine::ParticleSystem) {
    using P = Engine::ParticleSystem;
    // Only the tuning values are registered; the live particles and the generator state are not.
    type.Field("m_burstCount", &P::m_burstCount);
    type.Field("m_minLifetime", &P::m_minLifetime);
    type.Field("m_maxLifetime", &P::m_maxLifetime);
    type.Field("m_minSpeed", &P::m_minSpeed);
    type.Field("m_maxSpeed", &P::m_maxSpeed);
    type.Field("m_startSize", &P::m_startSize);
    type.Field("m_endSize", &P::m_endSize);
    type.Field("m_startColor", &P::m_startColor);
    type.Field("m_endColor", &P::m_endColor);
    type.Field("m_gravity", &P::m_gravity);
    type.Field("m_drag", &P::m_drag);
    type.Field("m_spreadAngle", &P::m_spreadAngle);
    type.Field("m_playOnAwake", &P::m_playOnAwake);
    type.Method("Play", &P::Play);
    type.Method("Clear", &P::Clear);
}
