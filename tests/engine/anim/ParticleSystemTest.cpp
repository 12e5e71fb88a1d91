/*
 * Steps a ParticleSystem through frames and checks how many particles live, where they are and
 * which start values they carry. The expected counts rest on a frame step of 1/60 s, and tests
 * that leave the rate alone count on a default of 10 particles per second. Emission over time and
 * emit() are separate paths: stop() ends the first, while emit() still works afterwards.
 */
#include "AnimFixture.h"

#include "engine/anim/ParticleSystem.h"

#include <glm/geometric.hpp>

using namespace engine;

class ParticleSystemTest : public AnimTest {
protected:
    Ref<GameObject> emitter = GameObject::create("Exhaust");
    Ref<ParticleSystem> ps = emitter->addComponent<ParticleSystem>();
};

struct RateCase {
    float rate;
    int frames;
    int expected;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.rate << "/s for " << c.frames << " frames"; }

class ParticleRates : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRates, EmitAtTheirRateOverTime) {
    const RateCase& c = GetParam();
    ps->rateOverTime = c.rate;
    frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// Fractions of a particle carry over between frames and are rounded down: 7/s for 59 frames is
// 6.88, so 6. At 120/s a single frame has to emit 2.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRates,
                         ::testing::Values(RateCase{10, 60, 10}, RateCase{10, 120, 20}, RateCase{50, 30, 25},
                                           RateCase{0, 60, 0}, RateCase{7, 59, 6}, RateCase{120, 1, 2}));

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ps->startLifetime = 0.55f;
    frames(120);
    // After 2 s the live particles have ages of about 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s. A lifetime
    // of 0.55 falls between two emissions, so rounding can't change the count.
    EXPECT_EQ(ps->particleCount(), 6);
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, 0.55f);
}

TEST_F(ParticleSystemTest, StoppingEndsEmissionAndTheLiveParticlesFlyOut) {
    ps->startLifetime = 1.0f;
    frames(60);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    const int alive = ps->particleCount();
    frames(30);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), alive);
    // That makes 61 frames since the stop, just over the 1 s lifetime, so even the newest particle
    // has expired.
    frames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    frames(60);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, AOneShotEffectEmitsForItsDurationThenStops) {
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    frames(120);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmitterWithTheirStartValues) {
    emitter->transform().setPosition({1, 2, 3});
    emitter->transform().setEulerAngles({0, 90, 0});
    ps->coneAngle = 0;
    ps->startSpeed = 4;
    ps->startColor = Color::red();
    ps->startSize = 0.25f;
    // Stopping leaves emit() as the sole source, which keeps the count at exactly 2.
    ps->stop();
    ps->emit(1);
    ps->startColor = Color::green();
    frames(30);
    ps->emit(1);
    ASSERT_EQ(ps->particleCount(), 2);
    const Particle& first = ps->particles()[0];
    // The 90 degree yaw turns forward from +z to +x, and 4 m/s for 30 frames is 2 m, so x goes
    // from 1 to 3.
    EXPECT_LT(glm::distance(first.position, glm::vec3(3, 2, 3)), 1e-3f);
    EXPECT_EQ(first.color, Color::red());
    EXPECT_EQ(first.size, 0.25f);
    EXPECT_EQ(ps->particles()[1].color, Color::green());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ps->coneAngle = 0;
    ps->gravityModifier = 1;
    ps->stop();
    ps->emit(1);
    frames(60);
    // With no cone the launch is level, so the drop is gravity's alone: about 4.9 m in one second
    // at 9.81 m/s².
    EXPECT_LT(ps->particles()[0].position.y, -4.0f);
}

TEST_F(ParticleSystemTest, EmissionIsCappedAtMaxParticles) {
    ps->maxParticles = 3;
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, ReactivationRestartsTheEffect) {
    frames(30);
    emitter->setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    emitter->setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    frames(60);
    // The result is 10 and not 15, because deactivation discarded the 5 earlier particles.
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, NothingHappensWhileTheGameIsPaused) {
    frames(30);
    engine_.setTimeScale(0);
    const glm::vec3 before = ps->particles()[0].position;
    frames(60);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].position, before);
}
