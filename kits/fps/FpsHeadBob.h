#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace kits::fps {

class FpsController;

// Bobs the camera's rest position while the walker moves on the ground, and plays a footstep at
// each low point of the bob; faster when running.
class FpsHeadBob : public engine::Behaviour {
public:
    engine::Ref<FpsController> controller;
    // Metres up and down at walking speed.
    float bobAmount = 0.05f;
    // Steps per metre walked.
    float stepsPerMetre = 0.7f;
    engine::Ref<engine::AudioSource> footstepSource;
    engine::Ref<engine::AudioClip> footstepClip;

    int footsteps() const { return footsteps_; }

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 rest_{0.0f};
    float phase_ = 0.0f;
    int footsteps_ = 0;

public:
    BOOST_DESCRIBE_CLASS(FpsHeadBob, (engine::Behaviour), (controller, bobAmount, stepsPerMetre, footstepSource, footstepClip),
                         (), ())
};

}  // namespace kits::fps
