/*
 * Drives particle emitters through the engine's frame loop or direct Simulate calls and checks how
 * many particles live, how they move, and how they look as they age. MakeSystem builds each
 * emitter: it writes the settings and seed first and wakes the component last, so the order inside
 * it matters. Expected values are worked out from the settings, such as rate × lifetime for the
 * count, and tests of randomness compare emitters that differ only in their seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public twtest::EngineTest {
public:
    ParticleSystem* MakeSystem(ParticleSettings s, uint64_t seed = 5) {
        auto* ps = Make("Emitter")->AddComponent<ParticleSystem>();
        ps->settings = s;
        ps->seed = seed;
        ps->Awake();  // pick up the seed set after the component woke
        return ps;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSettings s;
    s.rate = 30;
    s.lifetime = 0.5f;
    s.lifetimeVariation = 0;
    ParticleSystem* ps = MakeSystem(s);
    Frames(12, 0.025);  // 0.3 s: 9 born, none old enough to die
    EXPECT_EQ(ps->ParticleCount(), 9);
    Frames(28, 0.025);  // 1.0 s in all: a steady state of rate × lifetime
    EXPECT_NEAR(ps->ParticleCount(), 15, 1);
    ps->Stop();
    // 21 frames of 0.025 s make 0.525 s, just past the 0.5 s lifetime, so even a particle born in
    // the last frame before Stop has died.
    Frames(21, 0.025);
    EXPECT_EQ(ps->ParticleCount(), 0) << "stopped: the last ones finish and none are born";
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndTheEmittersTurn) {
    ParticleSettings s;
    // With no rate, the single particle comes from Emit(1), and zero spread and variation leave
    // its path exact.
    s.rate = 0;
    s.spread = 0;
    s.speed = 4;
    s.speedVariation = 0;
    s.gravity = 1;
    s.lifetime = 10;
    s.direction = {0, 0, 1};
    ParticleSystem* ps = MakeSystem(s);
    ps->transform().SetPosition({1, 2, 3});
    ps->transform().SetEulerAngles({0, 90, 0});  // local +Z now points along world +X
    ps->Emit(1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(ps->Particles()[0].position, glm::vec3(1, 2, 3));
    for (int i = 0; i < 50; ++i) ps->Simulate(0.01f);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 4 * 0.5f, 1e-3f);
    EXPECT_NEAR(p.position.z, 3, 1e-4f);
    // The exact height after 0.5 s is 2 - 1.226 = 0.774; steps of 0.01 s miss it by about 0.025,
    // hence the wide tolerance.
    EXPECT_NEAR(p.position.y, 2 - 0.5f * 9.81f * 0.25f, 0.05f);  // semi-implicit steps land close to ½gt²
    // Gravity 1 means one times 9.81, so half a second gives about -4.905.
    EXPECT_LT(p.velocity.y, -4.8f);
}

TEST_F(ParticleSystemTest, ASeedRepeatsExactlyAndTheConeAndCapHold) {
    ParticleSettings s = ParticleSystem::Preset(ParticlePreset::WaterSpray);
    // A low cap lets the emitters fill up within the 30 frames, so the same indexes can be
    // compared across them.
    s.maxParticles = 25;
    ParticleSystem* a = MakeSystem(s, 42);
    ParticleSystem* b = MakeSystem(s, 42);
    ParticleSystem* c = MakeSystem(s, 43);
    Frames(30);
    ASSERT_EQ(a->ParticleCount(), 25) << "the cap holds";
    ASSERT_EQ(b->ParticleCount(), 25);
    bool differs = false;
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
        differs |= a->Particles()[i].velocity != c->Particles()[i].velocity;
    }
    EXPECT_TRUE(differs);
    // Birth directions lie within the spread of the (upward) axis.
    ParticleSystem* d = MakeSystem(s, 7);
    // No frame runs after this Emit, so gravity has not yet bent the velocities and they still
    // show the birth directions. The spread is an angle in degrees measured from the axis.
    d->Emit(25);
    for (const Particle& p : d->Particles())
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0)), std::cos(glm::radians(s.spread)) - 1e-4f);
}

TEST_F(ParticleSystemTest, SizeAndColourRunFromStartToEnd) {
    ParticleSystem* ps = MakeSystem(ParticleSystem::Preset(ParticlePreset::Dust));
    // The last two values are age and lifetime: 0 of 2 is the start of the run, and 1 of 2 is its
    // midpoint, where size and colour are the mean of both ends.
    const Particle young{{0, 0, 0}, {0, 0, 0}, 0, 2}, half{{0, 0, 0}, {0, 0, 0}, 1, 2};
    EXPECT_FLOAT_EQ(ps->SizeOf(young), ps->settings.startSize);
    EXPECT_FLOAT_EQ(ps->SizeOf(half), (ps->settings.startSize + ps->settings.endSize) / 2);
    EXPECT_EQ(ps->ColorOf(young), ps->settings.startColor);
    EXPECT_NEAR(ps->ColorOf(half).a, (ps->settings.startColor.a + ps->settings.endColor.a) / 2, 1e-6f);
}

TEST_F(ParticleSystemTest, InactiveEmittersStopAndClearAndPresetsDiffer) {
    ParticleSystem* ps = MakeSystem(ParticleSystem::Preset(ParticlePreset::Exhaust));
    Frames(30);
    EXPECT_GT(ps->ParticleCount(), 0);
    // Deactivating clears the particles at once, before another frame runs.
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ParticleSystem::Enabled().empty());
    ps->gameObject().SetActive(true);
    Frames(30);
    EXPECT_GT(ps->ParticleCount(), 0);
    // A copy emits alike but starts empty.
    auto* copy = GameObject::Instantiate(ps->gameObject())->GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ParticleCount(), 0);
    EXPECT_EQ(copy->settings.rate, ps->settings.rate);

    const ParticlePreset all[] = {ParticlePreset::Dust, ParticlePreset::WaterSpray, ParticlePreset::Exhaust,
                                  ParticlePreset::ThrownSeed};
    // Starting j at i + 1 compares each pair once, and a difference in either colour or speed is
    // enough.
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j) {
            const auto a = ParticleSystem::Preset(all[i]), b = ParticleSystem::Preset(all[j]);
            EXPECT_TRUE(a.startColor != b.startColor || a.speed != b.speed) << i << " vs " << j;
        }
    EXPECT_GT(ParticleSystem::Preset(ParticlePreset::ThrownSeed).gravity, 0) << "seed falls";
    EXPECT_LT(ParticleSystem::Preset(ParticlePreset::Exhaust).gravity, 0) << "smoke rises";
}
