/*
 * Tests the particle system's bursts, motion, fading and response to time. The fixture prepares a
 * system away from the origin with bursts of 30 and lifetimes from 0.3 to 0.6 seconds. Tests start
 * it with Play and then move time either by stepping the runtime, which obeys the time scale, or
 * by calling Simulate directly.
 */
#include <gtest/gtest.h>

#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Math/Quaternion.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto& object = SceneObject::Create("Sparks");
        object.GetTransform().SetPosition({2.0f, 1.0f, -3.0f});
        particles = &object.AddComponent<ParticleSystem>();
        particles->SetBurstCount(30);
        particles->SetLifetime(0.3f, 0.6f);
    }
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, ABurstLivesBetweenTheShortestAndTheLongestLifetime) {
    particles->Play();
    EXPECT_EQ(particles->ParticleCount(), 30);
    for (const Particle& p : particles->Particles()) {
        EXPECT_EQ(p.position, Vector3(2.0f, 1.0f, -3.0f));
        EXPECT_GE(p.lifetime, 0.3f);
        EXPECT_LE(p.lifetime, 0.6f);
    }
    Steps(17);  // 0.283 s of 1/60 s frames: nothing has reached the shortest lifetime yet
    EXPECT_EQ(particles->ParticleCount(), 30);
    Steps(20);  // 0.617 s
    EXPECT_FALSE(particles->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsAddUpToTheCapAndClearEmptiesTheSystem) {
    particles->Play();
    particles->Play();
    EXPECT_EQ(particles->ParticleCount(), 60);
    // With 60 particles alive, asking for another MaxParticles overshoots the limit. The excess is
    // dropped and the count stops exactly at the cap.
    particles->Emit(ParticleSystem::MaxParticles);
    EXPECT_EQ(particles->ParticleCount(), ParticleSystem::MaxParticles);
    particles->Clear();
    EXPECT_FALSE(particles->IsAlive());
}

TEST_F(ParticleSystemTest, ANarrowConeThrowsAlongTheObjectsUpAndGravityPullsDown) {
    particles->GetTransform().SetRotation(Quaternions::Euler(0.0f, 0.0f, -90.0f));  // up turned to +x
    // Zero spread and equal speed limits take the randomness out of the launch, so each velocity
    // can be compared with exactly 4 along x.
    particles->SetSpreadAngle(0.0f);
    particles->SetSpeed(4.0f, 4.0f);
    particles->Play();
    for (const Particle& p : particles->Particles()) {
        EXPECT_NEAR(p.velocity.x, 4.0f, 1e-4f);
        EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
    }
    // Before this call the velocity is still the launch value. The 0.1 seconds then let gravity
    // and drag act without running a frame of the runtime.
    particles->Simulate(0.1f);
    for (const Particle& p : particles->Particles()) {
        EXPECT_GT(p.position.x, 2.0f);
        EXPECT_LT(p.velocity.y, 0.0f);
        EXPECT_LT(p.velocity.x, 4.0f) << "drag slows particles down";
    }
}

TEST_F(ParticleSystemTest, ParticlesFadeAndShrinkOverTheirLifeWithoutTouchingTheGameRandomSequence) {
    particles->SetColors({1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
    particles->SetSizes(0.4f, 0.0f);
    Random::InitState(42);
    // This is the first value after seeding with 42. The seed is set again before Play, so if the
    // burst drew even one number from the shared generator, the next value would be the second in
    // the sequence and differ.
    const float expected = [] {
        Random::InitState(42);
        return Random::Value();
    }();
    Random::InitState(42);
    particles->Play();
    EXPECT_EQ(Random::Value(), expected);

    // A copy, so its age can be set by hand without changing the live system.
    Particle p = particles->Particles().front();
    EXPECT_EQ(particles->ColorOf(p), Color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(particles->SizeOf(p), 0.4f * p.sizeScale, 1e-6f);
    p.age = p.lifetime * 0.5f;
    // Halfway through life, green has gone from 1 to 0.5 and alpha likewise, as both end at 0.
    EXPECT_NEAR(particles->ColorOf(p).g, 0.5f, 1e-5f);
    EXPECT_NEAR(particles->ColorOf(p).a, 0.5f, 1e-5f);
    p.age = p.lifetime;
    EXPECT_EQ(particles->SizeOf(p), 0.0f);
}

TEST_F(ParticleSystemTest, PausedTimeFreezesParticles) {
    particles->Play();
    runtime->SetTimeScale(0.0f);
    // Sixty frames would be a full second, longer than the longest lifetime of 0.6, if time were
    // running.
    Steps(60);
    EXPECT_EQ(particles->ParticleCount(), 30);
    EXPECT_EQ(particles->Particles().front().age, 0.0f);
}

}  // namespace
