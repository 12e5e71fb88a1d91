#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/CapsuleCollider.h"

#include <boost/describe/class.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

class BikeHandler;
class GlowingMaterial_Setting;

// One fuel pump: its nozzle flies in an arc between its place on the pump, the on-foot player's
// hand and the parked bike's filler socket. Taking it makes the bike's fuel cork glow; using the
// pump again puts it back.
class GasPumpScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> actualTransform;
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> currentPlayerPumpTransform;
    engine::Ref<engine::GameObject> pumpHandle;
    bool grabbed = false;
    std::vector<engine::Ref<engine::CapsuleCollider>> capsuleColliders;
    engine::AnimationCurve newCurve;
    float Max_Amplitude = 1.0f;
    bool puttingInCar = false;
    float startTime = 0.0f;
    float speed = 0.1f;
    float journeyLength = 0.0f;
    float fractionOfJourney = 0.0f;

    // The nozzle's layers: drawn by the hand's camera while taken, by the world's otherwise.
    static constexpr int gunLayer = 12;
    static constexpr int defaultLayer = 0;
    // How far the nozzle shrinks on its way.
    static constexpr float travelScale = 0.5f;
    static constexpr float backToPumpWait = 0.5f;

    void onEnable() override;

    void PickUpItem();
    void GrabPump();
    void PutInCurrentCar();
    void AutoUngrab();
    void BackFromCarToPump();

    engine::Routine RepositionIt(glm::vec3 startPosition, glm::vec3 endPosition, glm::quat startRot, glm::quat endRot,
                                 glm::vec3 startScale, glm::vec3 endScale, bool inHand, bool inCustomerCar);
    engine::Routine WholeProcess();

    BOOST_DESCRIBE_CLASS(GasPumpScript, (engine::Behaviour),
                         (actualTransform, handTransform, currentPlayerPumpTransform, pumpHandle, grabbed,
                          capsuleColliders, newCurve, Max_Amplitude, puttingInCar, startTime, speed, journeyLength,
                          fractionOfJourney, PickUpItem, GrabPump, PutInCurrentCar, AutoUngrab, BackFromCarToPump),
                         (), ())

private:
    void findHandAndSocket();
    // Whether the nozzle and both ends of a move are there; a missing one is logged, naming it.
    bool ready(const engine::Ref<engine::Transform>& from, const char* fromName, const engine::Ref<engine::Transform>& to,
               const char* toName);
    void move(const engine::Transform& from, const engine::Transform& to, bool inHand, bool inCustomerCar);
    void restartJourney();
    void setCollidersEnabled(bool on);
    void setOutlineApplies(bool on);
    void setNozzleLayer(int layer);
    void parentNozzleTo(engine::Transform& parent);
    void setCorkGlow(bool on);
    engine::Ref<BikeHandler> dummyHandler() const;

    engine::RoutineHandle move_;
};

}  // namespace game
