#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// A barrier arm that the mission content opens or closes through its events. A swing eases
// towards its angle about the local x axis every frame for 2 seconds, then the arm rests.
class BarrierHandler : public engine::Behaviour {
public:
    bool isOpen = false;
    bool isClose = false;
    // Ease rate, per second.
    float speed = 0.1f;
    float doorDiraction = 1.0f;
    float OpenPos = 90.0f;
    float ClosePos = -12.0f;

    void start() override;
    void update() override;

    void Open();
    void Close();
    void OffAnimation();

private:
    glm::vec3 _currentRot{0.0f};

public:
    BOOST_DESCRIBE_CLASS(BarrierHandler, (engine::Behaviour),
                         (isOpen, isClose, speed, doorDiraction, OpenPos, ClosePos, Open, Close, OffAnimation), (), ())
};

}  // namespace game
