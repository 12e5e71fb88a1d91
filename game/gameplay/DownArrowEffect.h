#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <climits>
#include <string>

namespace game {

// Bobs a pointer back and forth along one local axis to draw the eye to something in the world.
class DownArrowEffect : public engine::Behaviour {
public:
    float positionMultiplyer = 1.0f;
    // Start bobbing along move_position as soon as the object starts.
    bool autoPlayEffect = false;
    // The local coordinate the pointer moves to and back from.
    float positionValue = 0.0f;
    // "x", "y" or "z", either case.
    std::string move_position = "y";
    float _defaultYPos = 0.0f;
    int tweenId = INT_MAX;

    void start() override;

    // Bobs along local z, for pointers that do not start on their own.
    void PlayEffect();
    void PauseSwayer();
    void ResumeSwayer();

    BOOST_DESCRIBE_CLASS(DownArrowEffect, (engine::Behaviour),
                         (positionMultiplyer, autoPlayEffect, positionValue, move_position, _defaultYPos, tweenId,
                          PlayEffect, PauseSwayer, ResumeSwayer),
                         (), ())
};

}  // namespace game
