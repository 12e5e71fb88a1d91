#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/onfoot/DoorType.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// A hinged door (a house door, a car door or a trunk) the player uses on foot. One use swings it
// open for 2 seconds and then shut again for 2 seconds, with door sounds; each swing eases
// towards its angle about the local vertical axis every frame.
class DoorOpen : public engine::Behaviour {
public:
    DoorType doorTyp = DoorType::HomeDoor;
    bool isCar = false;
    bool isOpen = false;
    bool isDefultOpen = false;
    bool playDoorAnimation = false;
    // Ease rate of non-car doors, per second.
    float speed = 0.1f;
    float doorDiraction = 1.0f;
    float doorFinalYOpenPos = 90.0f;
    float doorFinalYClosePos = -12.0f;

    void start() override;
    void update() override;

    void PickUpItem();
    void OpenDoor(bool value);
    void AddComponents();
    void OffAnimation();

private:
    void playSwingSound();
    void addCollider();

    // The rest pose: local Euler angles when the door started.
    glm::vec3 _currentRot{0.0f};
    engine::Ref<engine::AudioSource> source_;

public:
    BOOST_DESCRIBE_CLASS(DoorOpen, (engine::Behaviour),
                         (doorTyp, isCar, isOpen, isDefultOpen, playDoorAnimation, speed, doorDiraction,
                          doorFinalYOpenPos, doorFinalYClosePos, PickUpItem, OpenDoor, AddComponents, OffAnimation),
                         (), ())
};

}  // namespace game
