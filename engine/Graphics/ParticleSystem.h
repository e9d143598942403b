#pragma once
// Bursts of short-lived coloured particles (hits, pickups, deaths). Play() throws a burst out of the
// object's position around its up axis; the particles live in world space, slow down, fall, shrink and fade
// over their lifetime, and the renderer draws them as camera-facing quads. Simulated on the CPU with scaled
// time, with its own random numbers so that effects never change the game's random sequence.
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float sizeScale = 1.0f;  // this particle's share of the system's sizes
};

class ParticleSystem final : public Component {
    ENGINE_REFLECTABLE();

public:
    // One burst of BurstCount() particles; bursts add up.
    void Play();
    void Emit(int count);
    void Clear();
    // Advances every particle and drops those past their lifetime.
    void Simulate(float deltaTime);
    void Update() override;
    void Awake() override;

    bool IsAlive() const { return !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // The look of a particle at its age: colour from start to end colour, size from start to end size.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    int BurstCount() const { return m_burstCount; }
    void SetBurstCount(int count) { m_burstCount = count < 0 ? 0 : count; }
    void SetLifetime(float minimum, float maximum);
    void SetSpeed(float minimum, float maximum);
    void SetSizes(float start, float end);
    void SetColors(const Color& start, const Color& end);
    void SetGravity(float gravity) { m_gravity = gravity; }
    // Half-angle in degrees of the cone around the object's up axis; 180 throws in every direction.
    void SetSpreadAngle(float degrees);
    void SetSeed(std::uint32_t seed) { m_random = seed ? seed : 1u; }

    // Upper bound on the particles of one system, so a runaway effect cannot eat the frame.
    static constexpr int MaxParticles = 2000;

private:
    float NextFloat();  // [0, 1)
    float Range(float minimum, float maximum) { return minimum + (maximum - minimum) * NextFloat(); }

    int m_burstCount = 24;
    float m_minLifetime = 0.4f;
    float m_maxLifetime = 0.8f;
    float m_minSpeed = 2.0f;
    float m_maxSpeed = 5.0f;
    float m_startSize = 0.25f;
    float m_endSize = 0.05f;
    Color m_startColor{1.0f, 0.85f, 0.3f, 1.0f};
    Color m_endColor{1.0f, 0.4f, 0.15f, 0.0f};
    float m_gravity = 6.0f;  // units per second squared, downward
    float m_drag = 2.0f;     // share of the speed lost per second
    float m_spreadAngle = 180.0f;
    bool m_playOnAwake = false;

    std::vector<Particle> m_particles;
    std::uint32_t m_random = 0;
};

}  // namespace Engine
