#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <random>
#include <vector>

namespace engine {

// One live particle, in world space; the renderer draws it as a billboard.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color;
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Emits particles from its object's position into a cone about its forward axis, in game time.
// Particles keep the start values they were born with; changing a start value affects only
// particles emitted afterwards.
class ParticleSystem : public Behaviour {
public:
    bool playOnAwake = true;
    bool looping = true;
    // Seconds of emission of one cycle; a system that does not loop stops emitting after it.
    float duration = 5.0f;
    // Particles per second while playing.
    float rateOverTime = 10.0f;
    Color startColor;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    // Half-angle of the emission cone, degrees.
    float coneAngle = 25.0f;
    // Multiplies the world's gravity (9.81 downwards).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;

    void play();
    // Stops emitting; live particles fly on until their lifetime ends.
    void stop();
    // Removes every live particle.
    void clear();
    // n particles at once, playing or not.
    void emit(int n);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Activation restarts the effect (with playOnAwake); deactivation clears it.
    void onEnable() override;
    void onDisable() override;
    // Called by the animation module each frame.
    void simulate(float dt);

    BOOST_DESCRIBE_CLASS(ParticleSystem, (Behaviour),
                         (playOnAwake, looping, duration, rateOverTime, startColor, startLifetime, startSpeed, startSize,
                          coneAngle, gravityModifier, maxParticles, play, stop, clear, emit),
                         (), ())

private:
    void emitOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    double pending_ = 0.0;  // fraction of a particle owed by the emission rate
    // Its own generator, so effects never shift the game's random sequence.
    std::minstd_rand random_{12345u};
};

}  // namespace engine
