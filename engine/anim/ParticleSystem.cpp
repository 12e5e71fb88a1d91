/*
 * Spawns particles, moves them and drops them when their lifetime is over. Enabling registers the
 * system with the animation module, whose call to simulate each frame drives everything else.
 * Within a frame the live particles are moved and the expired ones removed before new ones are
 * emitted, so a newborn stays at the emitter until the next frame and expired particles free their
 * room under maxParticles first.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// The emission owed after n frames of 1/60 s must not lose a particle to rounding.
constexpr double kCountEpsilon = 1e-4;

}  // namespace

// Live particles and the owed fraction are kept; only the emission clock starts again, which gives
// a system that does not loop its full duration once more.
void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0.0f;
}

void ParticleSystem::stop() {
    playing_ = false;
    pending_ = 0.0;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
    for (int i = 0; i < n; ++i) emitOne();
}

void ParticleSystem::onEnable() {
    if (auto* m = AnimationModule::require(*this)) m->add(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
    if (auto* m = AnimationModule::find()) m->remove(*this);
}

void ParticleSystem::emitOne() {
    // At the limit the new particle is dropped, not queued, and no older one gives way.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A uniform direction within the cone: cos of the tilt uniform between cos(angle) and 1.
    const float cosMax = std::cos(coneAngle * Mathf::Deg2Rad);
    const float cosTilt = 1.0f - unit(random_) * (1.0f - cosMax);
    // Rounding can push the difference slightly below 0, which would make the root NaN.
    const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
    const float turn = unit(random_) * 2.0f * std::numbers::pi_v<float>;
    const glm::vec3 local(sinTilt * std::cos(turn), sinTilt * std::sin(turn), cosTilt);
    Particle p;
    p.position = transform().position();
    // Normalizing first makes startSpeed the exact speed, whatever length the transformed
    // direction has.
    p.velocity = glm::normalize(transform().transformDirection(local)) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = startLifetime;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    // The last frame of a single cycle counts only up to duration: with duration 5, a 0.05 s frame
    // ending at 5.02 emits for 0.03 s.
    const float emitting = looping ? dt : std::max(0.0f, dt - std::max(0.0f, playTime_ - duration));
    pending_ += static_cast<double>(rateOverTime) * emitting;
    const int n = static_cast<int>(std::floor(pending_ + kCountEpsilon));
    // The epsilon may release a particle slightly early, for example at 0.99999, so the remainder
    // is kept from going negative.
    pending_ = std::max(0.0, pending_ - n);
    emit(n);
    if (!looping && playTime_ >= duration) playing_ = false;
}

}  // namespace engine
