#pragma once
#include "engine/content/ReflectMore.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeSetting.h"
#include "game/bike/ControlMode.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"

#include <array>

namespace game {

class ConstantsManager;

// The player's motorbike: a rigid body on a steered front wheel and a driven back wheel, with an
// engine of RPM, gear ratios and an efficiency curve, boost, brakes with tyre slip, a speed
// limiter, dust and skid effects, a three-voice engine sound, fuel and oil consumption and what a
// collision costs.
class BikeControl : public Singleton<BikeControl> {
public:
    float currentFuel = 0.0f;
    float fuelTankCapacity = 40.0f;
    float fuelConsumptionRate = 0.0f;
    float fuelConsumption = 0.0f;
    float currentEngineOil = 0.0f;
    float EngineOilCapacity = 100.0f;
    float EngineOilConsumptionRate = 0.0f;
    ControlMode controlMode = ControlMode::simple;
    float maximumDamage = 0.5f;
    int damageGiven = 0;
    engine::Ref<engine::GameObject> controlCanvas;
    engine::Ref<engine::Transform> campBluePos;
    bool activeControl = false;
    engine::Ref<UIManager> _uiManager;
    bool isFuelEnd = false;
    bool isEngineOilEnd = false;
    int counterToCheckHurdle = 0;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    // Dust emitters, one per wheel, made the first time a wheel touches ground.
    std::vector<engine::Ref<engine::GameObject>> Particle = std::vector<engine::Ref<engine::GameObject>>(4);
    BikeSetting bikeSetting;
    glm::quat SteerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool grounded = true;
    float MotorRotation = 0.0f;
    bool crash = false;
    float steer = 0.0f;
    bool brake = false;
    float slip = 0.0f;
    bool Backward = false;
    float steer2 = 0.0f;
    float accel = 0.0f;
    bool shifmotor = false;
    float curTorque = 100.0f;
    float powerShift = 100.0f;
    bool shift = false;
    float flipRotate = 0.0f;
    float speed = 0.0f;
    float distance = 0.0f;
    float distancecovered = 0.0f;
    float angularDrag = 2.2f;
    std::vector<float> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
                                       0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
    float efficiencyTableStep = 250.0f;
    float shiftDelay = 0.0f;
    float Pitch = 0.0f;
    float PitchDelay = 0.0f;
    float shiftTime = 0.0f;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0.0f;
    float wantedRPM = 0.0f;
    float w_rotate = 0.0f;
    engine::Ref<engine::Rigidbody> myRigidbody;
    bool shifting = false;
    float Wheelie = 0.0f;
    glm::quat deltaRotation1{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat deltaRotation2{1.0f, 0.0f, 0.0f, 0.0f};
    float accelFwd = 0.0f;
    float accelBack = 0.0f;
    float steerAmount = 0.0f;
    std::array<WheelComponent, 2> wheels;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void ShiftUp();
    void ShiftDown();
    WheelComponent SetWheelComponent(const engine::Ref<engine::Transform>& wheel,
                                     const engine::Ref<engine::Transform>& axle, bool drive, float maxSteer,
                                     float pos_y);
    void ReduceFuel();
    void ReduceEngineOil();
    void Refueling();
    void UpdateUIValues();
    // Turned upright about its origin, a bike that lay on its side or back has its wheels in the
    // ground, where their rays find nothing and the body sinks through; this raises it until they
    // hang just clear of the ground under it (found along `layerMask`).
    void standOnWheels(int layerMask);

private:
    void readInput();
    void updateBrakeLights();
    void automaticGearbox();
    bool gearboxUsable();
    void firstWheelPass(float dt, float& rpmSum, int& drivenCount);
    void brakeAndSlip(WheelComponent& w, bool back);
    void boost(float dt);
    void groundContact(WheelComponent& w, int index, float dt);
    void surfaceEffects(WheelComponent& w, int index, const engine::WheelHit& hit, float dt);
    void secondWheelPass(int band);
    void engineSound();
    void setWheelColliderUp(engine::WheelCollider& collider) const;
    void damageAnimal(engine::GameObject& other);
    engine::Ref<ConstantsManager> constants();

public:
    // Scene settings, the state other parts read, and the operations called by name.
    BOOST_DESCRIBE_CLASS(BikeControl, (Singleton<BikeControl>),
                         (currentFuel, fuelTankCapacity, fuelConsumptionRate, fuelConsumption, currentEngineOil,
                          EngineOilCapacity, EngineOilConsumptionRate, controlMode, maximumDamage, damageGiven,
                          controlCanvas, campBluePos, activeControl, isFuelEnd, isEngineOilEnd, counterToCheckHurdle,
                          bikeWheels, bikeLights, bikeSounds, bikeParticles, bikeSetting, grounded, MotorRotation,
                          crash, steer, brake, slip, Backward, accel, powerShift, shift, speed, distance, angularDrag,
                          efficiencyTable, efficiencyTableStep, currentGear, NeutralGear, motorRPM, wantedRPM,
                          shifting, Wheelie, accelFwd, accelBack, steerAmount, ShiftUp, ShiftDown, ReduceFuel,
                          ReduceEngineOil, Refueling, UpdateUIValues),
                         (), ())
};
KS_DESCRIBE_MORE(BikeControl, 1, _uiManager, Particle, SteerRotation, steer2, shifmotor, curTorque, flipRotate,
                 distancecovered, shiftDelay, Pitch, PitchDelay, shiftTime, w_rotate, myRigidbody, deltaRotation1,
                 deltaRotation2, wheels, SetWheelComponent)

}  // namespace game
