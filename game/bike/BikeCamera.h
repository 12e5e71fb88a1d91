#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

class BikeControl;

// The dashboard the riding camera drives.
struct BikeUIClass {
    engine::Ref<engine::Transform> bikeNeedle;
    engine::Ref<engine::Image> tachometerNeedle;
    engine::Ref<engine::Image> barShiftGUI;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> GearText;
};
BOOST_DESCRIBE_STRUCT(BikeUIClass, (), (bikeNeedle, tachometerNeedle, barShiftGUI, speedText, GearText))

// The riding view: follows the bike from behind, widens with speed, jumps to fixed view points,
// looks at the thrown rider, drives the dashboard and carries the on-screen control entry points.
class BikeCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> BikerMan;
    engine::Ref<engine::Transform> camLook;
    float smooth = 0.3f;
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;
    std::vector<engine::Ref<engine::Transform>> cameraSwitchView;
    BikeUIClass BikeUI;
    int lineOfSightMask = 0;
    float yVelocity = 0.0f;
    float xVelocity = 0.0f;
    int Switch = 0;
    int gearst = 0;
    float thisAngle = -150.0f;
    float needleAngle = -20.0f;
    float restTime = 0.0f;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<BikeControl> bikeScript;
    int PLValue = 0;

    void start() override;
    void update() override;

    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool HBrakeing);
    void BikeShift(bool Shifting);

    void CameraSwitch();
    void RestBike();
    void PoliceLightSwitch();
    void ShowBikeUI();
    float AdjustLineOfSight(glm::vec3 from, glm::vec3 direction);
    void cameraSwitchOnLevelComplete();
    void cameraLerping();

private:
    // How far the view is kept from anything solid: the camera's near plane.
    static constexpr float kClearance = 0.3f;

    void fetchBike();
    void place(float dt);
    void followThrownRider();

public:
    BOOST_DESCRIBE_CLASS(BikeCamera, (engine::Behaviour),
                         (target, BikerMan, camLook, smooth, distance, height, Angle, cameraSwitchView, BikeUI,
                          lineOfSightMask, yVelocity, xVelocity, Switch, gearst, thisAngle, needleAngle, restTime,
                          myRigidbody, bikeScript, PLValue, BikeAccelForward, BikeAccelBack, BikeSteer, BikeHandBrake,
                          BikeShift, CameraSwitch, RestBike, PoliceLightSwitch, ShowBikeUI, cameraSwitchOnLevelComplete,
                          cameraLerping),
                         (), ())
};

}  // namespace game
