/*
 * Drives a two-wheeled vehicle: each physics step turns input into throttle and steering, then
 * into engine speed, gear and torque on the wheel colliders, while each frame poses the visible
 * body and handlebar. awake() has to build the colliders before either loop runs. Within a physics
 * step the order matters: the first wheel pass sets brakes, slip and boost and sums the driven
 * wheel's rotation, the engine speed comes from that sum, and the second pass turns it into
 * torque. The passes communicate through shared fields such as slip, wantedRPM and curTorque.
 * Collisions hurt the rider and can end the level.
 */
#include "game/bike/BikeControl.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/GyroManager.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/AnimalAI.h"
#include "kits/fps/FpsPlayer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

using engine::Mathf;
using engine::Rotation;

namespace {

// An unset reference is skipped, so callers can pass optional scene objects without a check of
// their own.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void setFill(const engine::Ref<engine::Image>& image, float amount) {
    if (image) image->setFillAmount(amount);
}

// Acts only when the playing state differs from the wanted one, so calling it on every physics
// step does not restart a running emitter.
void setEmission(const engine::Ref<engine::ParticleSystem>& particles, bool on) {
    if (!particles) return;
    if (on && !particles->isPlaying()) particles->play();
    if (!on && particles->isPlaying()) particles->stop();
}

void lerpEmissionRate(const engine::Ref<engine::ParticleSystem>& particles, float target, float t) {
    if (particles) particles->rateOverTime = Mathf::Lerp(particles->rateOverTime, target, t);
}

}  // namespace

void BikeControl::awake() {
    // An automatic bike starts in reverse index 0, not in neutral.
    if (bikeSetting.automaticGear) NeutralGear = false;
    myRigidbody = getComponent<engine::Rigidbody>();
    // The handlebar's rest rotation is kept because update() rebuilds the pose from it each frame;
    // turning the current pose instead would add up the steering.
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->localRotation();
    const ConnectWheel& models = bikeWheels.wheels;
    // Index 0 is the front wheel, which steers, and index 1 the back wheel, which drives.
    // groundContact(), firstWheelPass() and surfaceEffects() rely on that order.
    wheels[0] = SetWheelComponent(models.wheelFront, models.AxleFront, false, bikeSetting.maxSteerAngle, 0.0f);
    wheels[1] = SetWheelComponent(models.wheelBack, models.AxleBack, true, 0.0f, 0.0f);
    // Content may shorten the emitter list; each wheel still needs its slot.
    if (Particle.size() < wheels.size()) Particle.resize(wheels.size());
    for (WheelComponent& w : wheels) {
        engine::Transform& t = w.collider->transform();
        const glm::vec3 p = t.localPosition();
        // A zero x puts both colliders in the bike's centre plane even when a wheel model sits to
        // one side.
        t.setLocalPosition({0.0f, p.y, p.z});
        setWheelColliderUp(*w.collider);
    }
}

// Copies the shared wheel settings onto one collider. The stiffness set here lasts for the front
// wheel only: firstWheelPass() rewrites the back wheel's on each step from the current slip.
void BikeControl::setWheelColliderUp(engine::WheelCollider& collider) const {
    const WheelSetting& ws = bikeWheels.setting;
    collider.suspensionDistance = ws.Distance;
    collider.suspensionSpring.spring = bikeSetting.springs;
    collider.suspensionSpring.damper = bikeSetting.dampers;
    collider.radius = ws.Radius;
    collider.mass = ws.Weight;
    collider.forwardFriction.extremumSlip = 0.4f;
    collider.forwardFriction.asymptoteSlip = 0.8f;
    collider.forwardFriction.asymptoteValue = 0.5f;
    collider.forwardFriction.stiffness = bikeSetting.stiffness;
    collider.sidewaysFriction.extremumSlip = 0.2f;
    collider.sidewaysFriction.asymptoteSlip = 0.5f;
    collider.sidewaysFriction.asymptoteValue = 0.75f;
    collider.sidewaysFriction.stiffness = bikeSetting.stiffness;
}

// The collider lives on a new object under the bike rather than on the wheel model, because the
// model is spun every step. Both wheel and axle must be set. The axle's position at this moment
// becomes startPos, the middle of the suspension travel in groundContact().
WheelComponent BikeControl::SetWheelComponent(const engine::Ref<engine::Transform>& wheel,
                                              const engine::Ref<engine::Transform>& axle, bool drive,
                                              float maxSteer, float /*pos_y*/) {
    auto holder = engine::GameObject::create(wheel->gameObject().name + "WheelCollider", &transform());
    holder->layer = gameObject().layer;  // masked rays that skip the bike skip its wheels too
    // Takes the wheel's position but the bike's rotation, so a wheel model with a rotation of its
    // own does not tilt the suspension.
    holder->transform().setPositionAndRotation(wheel->position(), transform().rotation());
    WheelComponent result;
    result.wheel = wheel;
    result.axle = axle;
    result.drive = drive;
    result.collider = holder->addComponent<engine::WheelCollider>();
    result.maxSteer = maxSteer;
    result.startPos = axle->localPosition();
    result.pos_y = holder->transform().localPosition().y;
    return result;
}

engine::Ref<ConstantsManager> BikeControl::constants() {
    return ConstantsManager::Required(*this, "fuel and oil are not stored");
}

// Fuel and oil are loaded before UpdateUIValues(), which writes the fields back to the
// preferences; the other way round, the stored levels would be overwritten with the scene's
// values.
void BikeControl::start() {
    _uiManager = UIManager::Instance();
    if (auto references = ReferenceManager::Instance(); references && references->bikeCamera) {
        if (auto camera = references->bikeCamera->getComponent<BikeCamera>()) camera->CameraSwitch();
    }
    if (auto c = constants()) {
        currentFuel = c->GetFloatPref(c->Fuel);
        currentEngineOil = c->GetFloatPref(c->EngineOil);
    }
    UpdateUIValues();
}

// Saves both levels and shows them as fractions of capacity: 30 fuel in a tank of 40 fills the bar
// to 0.75. The levels are saved even when there is no UI. While the bike is under control this
// runs on every physics step through the two Reduce methods.
void BikeControl::UpdateUIValues() {
    if (auto c = ConstantsManager::Instance()) {
        c->SetPrefFloat(c->Fuel, currentFuel);
        c->SetPrefFloat(c->EngineOil, currentEngineOil);
    }
    if (!_uiManager) return;
    setFill(_uiManager->gasolineFillBar, currentFuel / fuelTankCapacity);
    setFill(_uiManager->engineOilFillBar, currentEngineOil / EngineOilCapacity);
    setFill(_uiManager->engineOilTouchBar, currentEngineOil / EngineOilCapacity);
}

// An empty tank raises isFuelEnd and is refilled on the same call, so the flag records that fuel
// ran out, not that it is out now. Nothing here clears it.
void BikeControl::ReduceFuel() {
    if (currentFuel <= 0.0f) {
        isFuelEnd = true;
        Refueling();
        return;
    }
    // Standing still costs nothing, speeds up to 10 cost a fifth of the rate and higher speeds the
    // full rate: with a rate of 0.5, speed 8 burns 0.1 per second.
    if (speed <= 0.0f) fuelConsumption = 0.0f;
    else if (speed > 10.0f) fuelConsumption = fuelConsumptionRate;
    else fuelConsumption = fuelConsumptionRate / 5.0f;
    // The upper bound also brings a level that Refueling() set above the tank's capacity back down
    // to it.
    currentFuel = Mathf::Clamp(currentFuel - engine::Time::fixedDeltaTime() * fuelConsumption, 0.0f, fuelTankCapacity);
    if (_uiManager) setFill(_uiManager->gasolineFillBar, currentFuel / fuelTankCapacity);
    UpdateUIValues();
}

// Works like ReduceFuel() but with fixed rates: above speed 10, a level of 100 lasts about 1000
// seconds. There is no clamp, so a step may end slightly below zero, which the test at the top
// catches on the next call.
void BikeControl::ReduceEngineOil() {
    if (currentEngineOil <= 0.0f) {
        isEngineOilEnd = true;
        Refueling();
        return;
    }
    if (speed <= 0.0f) EngineOilConsumptionRate = 0.0f;
    else if (speed <= 10.0f) EngineOilConsumptionRate = 0.001f;
    else EngineOilConsumptionRate = 0.1f;
    currentEngineOil -= engine::Time::fixedDeltaTime() * EngineOilConsumptionRate;
    UpdateUIValues();
}

// Refills both levels whichever one ran out, so running dry on oil also tops up the fuel.
void BikeControl::Refueling() {
    currentFuel = 80.0f;
    currentEngineOil = 100.0f;
}

// Neutral is not a gear index but a flag on top of index 0. A manual bike therefore goes up from
// reverse (0) to neutral (0 with the flag) to first (1), and needs two shifts to get from reverse
// to first.
void BikeControl::ShiftUp() {
    if (engine::Time::timeSinceLevelLoad() < shiftDelay) return;
    if (currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->play();
    if (!bikeSetting.automaticGear && currentGear == 0) {
        if (NeutralGear) {
            currentGear = 1;
            NeutralGear = false;
        } else {
            NeutralGear = true;
        }
    } else {
        currentGear += 1;
    }
    // Both shift methods share this lock: no shift is accepted for one second after an upshift,
    // but for only 0.1 second after a downshift. shiftTime is separate and is counted down by
    // engineSound().
    shiftDelay = engine::Time::timeSinceLevelLoad() + 1.0f;
    shiftTime = 1.0f;
}

void BikeControl::ShiftDown() {
    if (engine::Time::timeSinceLevelLoad() < shiftDelay) return;
    // Neutral also sits on index 0, so the flag is tested too; otherwise a manual bike could not
    // drop from neutral into reverse.
    if (currentGear <= 0 && !NeutralGear) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->play();
    if (bikeSetting.automaticGear) {
        currentGear -= 1;
    } else if (NeutralGear) {
        NeutralGear = false;
    } else if (currentGear == 1) {
        currentGear = 0;
        NeutralGear = true;
    } else {
        currentGear -= 1;
    }
    shiftTime = 2.0f;
    shiftDelay = engine::Time::timeSinceLevelLoad() + 0.1f;
}

void BikeControl::update() {
    const float dt = engine::Time::deltaTime();
    const BikeSetting& s = bikeSetting;
    if (activeControl) {
        _uiManager = UIManager::Instance();
        if (!s.automaticGear && engine::Input::getKeyDown("page up")) ShiftUp();
        if (!s.automaticGear && engine::Input::getKeyDown("page down")) ShiftDown();
    }
    steer2 = Mathf::LerpAngle(steer2, -steer * s.maxSteerAngle, dt * 10.0f);
    // The lean follows the smoothed steering and grows with speed up to 100. With maxSteerAngle 30
    // and maxTurn 1.5, full steering at speed 50 aims for 30 * 1.5 * 0.5 = 22.5 degrees, opposite
    // in sign to steer.
    MotorRotation = Mathf::LerpAngle(MotorRotation, steer2 * s.maxTurn * Mathf::Clamp(speed / 100.0f, 0.0f, 1.0f),
                                     dt * 5.0f);
    if (s.bikeSteer) {
        s.bikeSteer->setLocalRotation(SteerRotation * Rotation::euler(0.0f, wheels[0].collider->steerAngle, 0.0f));
    }
    // Returning here also skips the upright correction below, which would otherwise stop a crashed
    // bike from tumbling.
    if (crash) {
        s.MainBody->setLocalRotation(Rotation::identity());
        Wheelie = 0.0f;
        return;
    }
    const float worldZ = transform().eulerAngles().z;
    // A bike rolled past 90 degrees is levelled on its back instead of being snapped upright: at a
    // roll of 200 the target is 180, so with an unrotated parent the correction is -20 degrees.
    flipRotate = (worldZ > 90.0f && worldZ < 270.0f) ? 180.0f : 0.0f;
    Wheelie = Mathf::Clamp(Wheelie, 0.0f, s.maxWheelie);
    // boost() switches shifting on only above speed 50. The lift slows as speed grows: at speed
    // 100 it rises at half of speedWheelie.
    if (shifting) Wheelie += s.speedWheelie * dt / (speed / 50.0f);
    else Wheelie = Mathf::MoveTowards(Wheelie, 0.0f, s.speedWheelie * 2.0f * dt * 1.3f);
    const float localZ = transform().localEulerAngles().z;
    deltaRotation1 = Rotation::euler(-Wheelie, 0.0f, MotorRotation + flipRotate - localZ);
    deltaRotation2 = Rotation::euler(0.0f, 0.0f, flipRotate - localZ);
    // Lean and front lift are visual only: the physics body stays upright. A body already upright
    // is left alone, so that a bike at rest can fall asleep instead of being woken every frame.
    if (deltaRotation2 != Rotation::identity()) transform().setRotation(transform().rotation() * deltaRotation2);
    s.MainBody->setLocalRotation(deltaRotation1);
}

// Fills accel, steer, brake and shift for the rest of the physics step. Without control all four
// are cleared and no fuel or oil is used.
void BikeControl::readInput() {
    if (!activeControl) {
        accel = 0.0f;
        steer = 0.0f;
        shift = false;
        brake = false;
        return;
    }
    ReduceFuel();
    ReduceEngineOil();
    switch (controlMode) {
    case ControlMode::simple:
        accel = 0.5f;
        shift = false;
        brake = false;
        if (crash) {
            steer = 0.0f;
            return;
        }
        // Steering moves by at most 0.1 per physics step, so going from straight to full takes ten
        // steps.
        steer = Mathf::MoveTowards(steer, engine::Input::getAxis("Horizontal"), 0.1f);
        accel = engine::Input::getAxis("Vertical");
        brake = engine::Input::getButton("Jump");
        shift = engine::Input::getKey("left shift") || engine::Input::getKey("right shift");
        return;
    case ControlMode::touch:
        // The forward value wins over the backward one, but counts only while there is both fuel
        // and oil. This mode leaves brake and shift as they are.
        accel = (accelFwd != 0.0f && currentFuel > 0.0f && currentEngineOil > 0.0f) ? accelFwd : accelBack;
        steer = Mathf::MoveTowards(steer, steerAmount, 0.07f);
        return;
    case ControlMode::tilt: {
        auto gyro = GyroManager::Instance();
        const float tilt = gyro ? gyro->GetTiltRotation() : 0.0f;
        // Tilt acts as a three-way switch with a dead zone: 0.3 steers fully one way, -0.05 steers
        // straight. The 0.07 step below then spreads a change from straight to full over 15
        // physics steps. Without a gyro the tilt counts as level.
        steerAmount = tilt > 0.1f ? 1.0f : (tilt < -0.1f ? -1.0f : 0.0f);
        accel = accelFwd != 0.0f ? accelFwd : accelBack;
        steer = Mathf::MoveTowards(steer, steerAmount, 0.07f);
        engine::logDebug("steer Value: {}", tilt);
        engine::logDebug("steer Amount {}", steerAmount);
        return;
    }
    }
}

void BikeControl::updateBrakeLights() {
    // The lights glow while accel is negative or the bike is almost at rest, and close a tenth of
    // the gap to the target on each step.
    const float target = (accel < 0.0f || speed < 1.0f) ? 8.0f : 0.0f;
    for (const auto& light : bikeLights.brakeLights) {
        if (light) light->intensity = Mathf::Lerp(light->intensity, target, 0.1f);
    }
}

// Leaving gear 0 and entering it depend on throttle direction at low speed, not on engine speed,
// and both cases return so that the RPM rules cannot shift as well. The downshift rule stops at
// gear 1, so falling revs alone never select reverse.
void BikeControl::automaticGearbox() {
    if (!bikeSetting.automaticGear) return;
    if (currentGear == 0 && accel > 0.0f) {
        if (speed < 5.0f) ShiftUp();
        return;
    }
    if (currentGear == 1 && accel < 0.0f) {
        if (speed < 1.0f) ShiftDown();
        return;
    }
    if (motorRPM > bikeSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) ShiftUp();
    else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) ShiftDown();
}

// The gear and the engine speed index the ratios and the efficiency table, which content or the
// console may have left shorter: a gear past them is clamped, and empty tables cannot drive.
bool BikeControl::gearboxUsable() {
    const int gears = static_cast<int>(bikeSetting.gears.size());
    if (gears == 0 || efficiencyTable.empty()) {
        engine::logError("BikeControl on {}: no gear ratios or no efficiency table, the engine cannot drive",
                         gameObject().path());
        return false;
    }
    if (currentGear >= 0 && currentGear < gears) return true;
    // With six gears, index 7 becomes 5 and -1 becomes 0.
    const int clamped = std::clamp(currentGear, 0, gears - 1);
    engine::logError("BikeControl on {}: gear {} is not one of its {} gears, using gear {}", gameObject().path(),
                     currentGear, gears, clamped);
    currentGear = clamped;
    return true;
}

void BikeControl::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    const BikeSetting& s = bikeSetting;
    // A vector length, so speed is never negative, even in reverse; direction has to be read from
    // the gear.
    speed = glm::length(myRigidbody->velocity()) * 2.7f;
    distancecovered = speed * dt;
    distance += distancecovered / 8.4f;
    if (_uiManager && _uiManager->milesText) {
        _uiManager->milesText->text = std::to_string(static_cast<long long>(std::lround(distance))) + " Meters";
    }
    if (crash) {
        myRigidbody->constraints = engine::RigidbodyConstraints::None;
        myRigidbody->setCenterOfMass({0.0f, 0.0f, 0.0f});
    } else {
        // Roll is frozen while riding because the lean is only shown on the model. Setting the
        // centre of mass on every step also undoes the one groundContact() applies in the air.
        myRigidbody->constraints = engine::RigidbodyConstraints::FreezeRotationZ;
        myRigidbody->setCenterOfMass(s.shiftCentre);
    }
    readInput();
    updateBrakeLights();
    // Before the gearbox for a gear set from outside, after it for one it shifted past the ends.
    if (!gearboxUsable()) return;
    automaticGearbox();
    if (!gearboxUsable()) return;
    if (speed < 1.0f) Backward = true;
    // Backward becomes true only near standstill and holds while gear 0 stays in, so reverse
    // controls do not take over while the bike still rolls fast. The speed test needs a negative
    // ratio for gear 0: with -10 the throttle is flipped below speed 100.
    if (currentGear == 0 && Backward) {
        // Backing up: pulling back drives, pushing forward brakes.
        if (speed < -10.0f * s.gears[0]) accel = -accel;
    } else {
        Backward = false;
    }
    // A running average that approaches 5500 times the throttle: full throttle from rest gives
    // 550, then 1045, then about 1490. Braking sets it to zero, so the build-up starts again.
    wantedRPM = 5500.0f * accel * 0.1f + wantedRPM * 0.9f;

    float rpmSum = 0.0f;
    int drivenCount = 0;
    firstWheelPass(dt, rpmSum, drivenCount);
    if (drivenCount > 1) rpmSum /= static_cast<float>(drivenCount);
    // The absolute value keeps the engine speed positive when the wheel turns backwards or the
    // ratio is negative. Taking only a twentieth of the new value per step smooths out jumps at
    // gear changes.
    motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(rpmSum * s.gears[currentGear]);
    // Dropping to 5200 rather than holding 5500 makes an engine at its limit waver instead of
    // staying flat.
    if (motorRPM > 5500.0f) motorRPM = 5200.0f;
    const int lastBand = std::min(21, static_cast<int>(efficiencyTable.size()) - 1);
    // Picks the efficiency entry by engine speed: with a step of 250, 3100 RPM gives band 12,
    // which is 0.6 in the default table. 5500 would give 22, one past the default table's end, so
    // the clamp is needed. gearboxUsable() has already ruled out an empty table.
    const int band = std::clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, lastBand);
    secondWheelPass(band);
    engineSound();
}

void BikeControl::firstWheelPass(float dt, float& rpmSum, int& drivenCount) {
    for (int i = 0; i < 2; ++i) {
        WheelComponent& w = wheels[i];
        engine::WheelCollider& col = *w.collider;
        if (w.drive) {
            // In neutral, or when braking in the lowest gears, the engine revs with the throttle
            // instead of following the wheel.
            if (NeutralGear) rpmSum += 2.0f * bikeSetting.idleRPM * accel;
            else if (brake && currentGear <= 1) rpmSum += bikeSetting.idleRPM * accel;
            else rpmSum += col.rpm();
            ++drivenCount;
        }
        // A thrown rider leaves the wheels to fall loose on their own colliders.
        if (col.enabled() == crash) col.setEnabled(!crash);
        if (auto loose = w.wheel->gameObject().getComponent<engine::Collider>(); loose && loose->enabled() != crash) {
            loose->setEnabled(crash);
        }
        const bool back = i == 1;
        brakeAndSlip(w, back);
        if (back) {
            // More slip means less grip on the back wheel: a slip of 1 keeps the full stiffness, 2
            // halves it. brakeAndSlip() has to run first so that this step's slip is used.
            col.forwardFriction.stiffness = bikeSetting.stiffness / slip;
            col.sidewaysFriction.stiffness = bikeSetting.stiffness / slip;
        }
        boost(dt);
        // One RPM is 6 degrees per second, so 100 RPM over 0.02 seconds turns the wheel 12
        // degrees. brakeAndSlip() resets a braked wheel to w_rotate beforehand, so the turn does
        // not add up and the wheel looks locked.
        w.rotation = Mathf::Repeat(w.rotation + dt * col.rpm() * 360.0f / 60.0f, 360.0f);
        w.wheel->setLocalRotation(Rotation::euler(w.rotation, 0.0f, 0.0f));
        groundContact(w, i, dt);
    }
}

// Sets brake torque and moves slip according to throttle and hand brake. The braking cases also
// zero wantedRPM, which makes secondWheelPass() cut the drive. In reverse, accel may already have
// been flipped by fixedUpdate(), so its sign here means drive or brake rather than forward or
// back.
void BikeControl::brakeAndSlip(WheelComponent& w, bool back) {
    engine::WheelCollider& col = *w.collider;
    if (!brake && accel > 0.0f) {
        col.brakeTorque = 0.0f;
        slip = Mathf::Lerp(slip, 1.0f, 0.02f);
        w_rotate = w.rotation;
    } else if (!brake && accel == 0.0f) {
        // Engine braking.
        col.brakeTorque = 3000.0f;
        slip = Mathf::Lerp(slip, 1.0f, 0.02f);
        w_rotate = w.rotation;
    } else if (accel < 0.0f || (brake && accel == 0.0f && back)) {
        // Above speed 1 the grip lost in a slide returns ten times more slowly than near
        // standstill.
        slip = Mathf::Lerp(slip, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
        wantedRPM = 0.0f;
        col.brakeTorque = bikeSetting.brakePower;
        w.rotation = w_rotate;
    } else if (brake && accel > 0.0f && back) {
        // Throttle against the hand brake pulls slip towards slipBrake, faster the more throttle
        // is given; a slipBrake above 1 loosens the back wheel.
        slip = Mathf::Lerp(slip, bikeSetting.slipBrake, accel * 0.01f);
        wantedRPM = 0.0f;
        col.brakeTorque = bikeSetting.brakePower;
        w.rotation = w_rotate;
    }
    // The hand brake acts on the back wheel only: the front keeps its brakes and slip.
}

// Spends the powerShift charge while boosting and refills it otherwise. firstWheelPass() calls
// this once per wheel, so the rates apply twice per physics step: a full charge of 100 lasts about
// 5 seconds, not 10.
void BikeControl::boost(float dt) {
    const BikeSetting& s = bikeSetting;
    const auto& nitro = bikeSounds.nitro;
    if (shift && currentGear >= 2 && speed > 50.0f && shifmotor) {
        shifting = true;
        // Emptying the charge locks the boost until it has refilled past 20. Without this gap,
        // holding the key would flicker between boost and refill around zero.
        if (powerShift == 0.0f) shifmotor = false;
        powerShift = Mathf::MoveTowards(powerShift, 0.0f, dt * 10.0f);
        if (nitro) {
            nitro->volume = Mathf::Lerp(nitro->volume, 1.0f, dt * 10.0f);
            if (!nitro->isPlaying()) nitro->play();
        }
        curTorque = powerShift > 0.0f ? s.shiftPower : s.bikePower;
        const float rate = powerShift > 0.0f ? 50.0f : 0.0f;
        lerpEmissionRate(bikeParticles.shiftParticle1, rate, dt * 10.0f);
        lerpEmissionRate(bikeParticles.shiftParticle2, rate, dt * 10.0f);
        return;
    }
    shifting = false;
    if (powerShift > 20.0f) shifmotor = true;
    if (nitro) {
        // The sound is faded out first and stopped only at zero volume, which avoids an abrupt
        // cut.
        nitro->volume = Mathf::MoveTowards(nitro->volume, 0.0f, dt * 2.0f);
        if (nitro->volume == 0.0f && nitro->isPlaying()) nitro->stop();
    }
    powerShift = Mathf::MoveTowards(powerShift, 100.0f, dt * 5.0f);
    curTorque = s.bikePower;
    lerpEmissionRate(bikeParticles.shiftParticle1, 0.0f, dt * 10.0f);
    lerpEmissionRate(bikeParticles.shiftParticle2, 0.0f, dt * 10.0f);
}

// Moves the axle to follow the ground and switches skid marks and effects. The fields grounded and
// angularDrag are written for each wheel in turn, so the back wheel, handled last, decides their
// value for the step.
void BikeControl::groundContact(WheelComponent& w, int index, float dt) {
    engine::WheelCollider& col = *w.collider;
    const float travel = bikeWheels.setting.Distance;
    engine::WheelHit hit;
    bool onGround = col.getGroundHit(hit);
    // A lifted front wheel counts as airborne even when its ray still finds the ground.
    if (index == 0) onGround = onGround && Wheelie == 0.0f;
    auto skid = col.gameObject().getComponent<WheelSkidmarks>();
    // With no contact the axle hangs at the lowest point of its travel.
    float targetY = w.startPos.y - travel;
    if (!onGround) {
        grounded = false;
        if (skid) skid->setEnabled(false);
        if (Particle[index]) setEmission(Particle[index]->getComponent<engine::ParticleSystem>(), false);
        // Asks the colliders directly rather than using onGround, so a front wheel counted as
        // lifted during a wheelie does not by itself trigger the extra pull.
        if (!wheels[0].collider->isGrounded() && !wheels[1].collider->isGrounded()) {
            // An extra pull down while both wheels are in the air.
            myRigidbody->setCenterOfMass({0.0f, 0.2f, 0.0f});
            myRigidbody->angularDrag = 1.0f;
            myRigidbody->addForce({0.0f, -10000.0f, 0.0f});
        }
    } else {
        if (bikeParticles.brakeParticleTemplate) surfaceEffects(w, index, hit, dt);
        const glm::vec3 wheelPos = w.wheel->position();
        const glm::vec3 up = transform().up();
        const float current = w.axle->localPosition().y;
        // The distance from wheel centre to contact point along the bike's up axis, minus the
        // radius, is the gap under the tyre. A centre 0.45 above the contact with radius 0.35
        // leaves 0.1, so the axle drops by 0.1, within the travel on either side of startPos.
        targetY = Mathf::Clamp(current - (glm::dot(wheelPos - hit.point, up) - col.radius), w.startPos.y - travel,
                               w.startPos.y + travel);
        myRigidbody->angularDrag = crash ? 0.0f : angularDrag;
        grounded = true;
        if (skid) skid->setEnabled(true);
    }
    const glm::vec3 p = w.axle->localPosition();
    w.axle->setLocalPosition({p.x, targetY, p.z});
}

void BikeControl::surfaceEffects(WheelComponent& w, int index, const engine::WheelHit& hit, float dt) {
    // The emitter is made once per wheel and then reused; its audio source is added here, so the
    // code below can count on it.
    if (!Particle[index]) {
        auto made = engine::Object::instantiate(bikeParticles.brakeParticleTemplate, w.wheel->position(),
                                                Rotation::identity(), gameObject().transformRef());
        made->name = "WheelParticle";
        made->addComponent<engine::AudioSource>();
        Particle[index] = made;
    }
    auto particles = Particle[index]->getComponent<engine::ParticleSystem>();
    auto source = Particle[index]->getComponent<engine::AudioSource>();
    const float sideways = std::fabs(hit.sidewaysSlip);
    const std::string groundTag = hit.collider ? hit.collider->gameObject().tag : std::string();
    bool surface = false;
    // The loop does not stop at a match, so if two entries share a tag the later one decides.
    for (const HitGround& ground : bikeSetting.hitGround) {
        if (ground.tag != groundTag) continue;
        surface = ground.grounded;
        // A brake clip takes over at once, while a rolling clip waits until the source is silent,
        // so a skid sound is not cut short.
        if ((brake || sideways > 0.5f) && speed > 1.0f) source->clip = ground.brakeSound;
        else if (source->clip != ground.groundSound && !source->isPlaying()) source->clip = ground.groundSound;
        if (particles) particles->startColor = ground.brakeColor;
    }
    if (surface && speed > 5.0f && !brake) {
        setEmission(particles, true);
        source->volume = 0.5f;
        if (!source->isPlaying()) source->play();
    } else if ((brake || sideways > 0.6f) && speed > 1.0f) {
        // The front wheel shows brake effects only with negative accel, since the hand brake acts
        // on the back wheel. Volume follows speed: 0.5 at 30, full from 60.
        if (accel < 0.0f || index == 1) {
            if (!source->isPlaying()) source->play();
            setEmission(particles, true);
            source->volume = Mathf::Clamp(speed / 60.0f, 0.0f, 1.0f);
        }
    } else {
        setEmission(particles, false);
        source->volume = Mathf::Lerp(source->volume, 0.0f, dt * 10.0f);
    }
}

void BikeControl::secondWheelPass(int band) {
    const BikeSetting& s = bikeSetting;
    for (WheelComponent& w : wheels) {
        engine::WheelCollider& col = *w.collider;
        if (w.drive) {
            const bool withinLimit = (speed < s.LimitForwardSpeed && currentGear > 0) ||
                                     (speed < s.LimitBackwardSpeed && currentGear == 0);
            // wantedRPM acts as a ceiling set by the throttle: a wheel already turning faster gets
            // no torque. Zeroing it also discards the build-up carried over in the formula below.
            if (std::fabs(col.rpm()) > std::fabs(wantedRPM) || brake || accel == 0.0f || NeutralGear) {
                col.motorTorque = 0.0f;
            } else if (withinLimit) {
                // Nine tenths of the last torque is added each step, so a constant input of 360
                // gives 360, then 684, and tends towards 3600, ten times the input. Changing the
                // 0.9 therefore changes the bike's final pull, not just its response.
                col.motorTorque = curTorque * s.gears[currentGear] * efficiencyTable[band] + 0.9f * col.motorTorque;
            } else {
                col.motorTorque = 0.0f;
                // Over the speed limit the wheel is braked for this step only; brakeAndSlip() sets
                // the back wheel's brake torque anew on the next one.
                col.brakeTorque = s.instantBrakePower;
            }
        }
        // Steering gets weaker with speed: with maxSteerAngle 30 the full angle holds up to speed
        // 30, and at 90 it is a third, 10 degrees. The back wheel has a maxSteer of 0 and stays
        // straight.
        col.steerAngle = steer * w.maxSteer / Mathf::Clamp(speed / s.maxSteerAngle, 1.0f, s.maxSteerAngle);
    }
}

void BikeControl::engineSound() {
    const BikeSetting& s = bikeSetting;
    const BikeSounds& v = bikeSounds;
    // Pitch is 1.2 at idleRPM and 2.2 at shiftUpRPM, so the two settings must differ. The three
    // engine voices below are used without a null check and have to be assigned.
    Pitch = Mathf::Clamp(1.2f + (motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM), 1.0f, 10.0f);
    shiftTime = Mathf::MoveTowards(shiftTime, 0.0f, 0.1f);
    if (Pitch == 1.0f || currentGear == 0) {
        v.IdleEngine->volume = Mathf::Lerp(v.IdleEngine->volume, 1.0f, 0.1f);
        v.LowEngine->volume = Mathf::Lerp(v.LowEngine->volume, 0.5f, 0.1f);
        v.HighEngine->volume = Mathf::Lerp(v.HighEngine->volume, 0.0f, 0.1f);
        return;
    }
    v.IdleEngine->volume = Mathf::Lerp(v.IdleEngine->volume, 1.8f - Pitch, 0.1f);
    // The high voice takes over when the pitch rises or throttle is given, but not until shiftTime
    // runs out: ten steps after an upshift, twenty after a downshift. This makes the gear change
    // audible.
    const bool pulling = (Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f;
    v.LowEngine->volume = Mathf::Lerp(v.LowEngine->volume, pulling ? 0.0f : 1.0f, 0.2f);
    v.HighEngine->volume = Mathf::Lerp(v.HighEngine->volume, pulling ? 1.0f : 0.0f, 0.2f);
    v.HighEngine->pitch = Pitch;
    v.LowEngine->pitch = Pitch;
    PitchDelay = Pitch;
}

// Every collision damages the rider, whatever was hit. The damage comes before the hit point test,
// so a fatal hit ends the level in the same call.
void BikeControl::onCollisionEnter(const engine::Collision& collision) {
    auto references = ReferenceManager::Instance();
    engine::Ref<kits::fps::FpsPlayer> rider;
    if (references && references->FpsPlayer) rider = references->FpsPlayer->getComponent<kits::fps::FpsPlayer>();
    if (rider) rider->ApplyDamage(maximumDamage);
    const std::string tag = collision.gameObject ? collision.gameObject->tag : std::string();
    if (tag != "Crash" && bikeSounds.lowCrash) bikeSounds.lowCrash->play();
    auto ui = UIManager::Instance();
    if (ui) setActive(ui->WrongDirectionPanel, false);
    if (rider && rider->hitPoints < 1.0f) {
        if (auto levelManager = LevelManager::Instance()) levelManager->GameOver();
        setActive(controlCanvas, false);
    }
    if (tag.find("Hurdle") != std::string::npos) {
        counterToCheckHurdle += 1;
        // Testing for exactly 3 fails the level once; later hurdle hits do not open the panel
        // again.
        if (counterToCheckHurdle == 3) {
            if (auto gameplay = GamePlayManager::Instance()) setActive(gameplay->levelFailed, true);
            if (ui) {
                setActive(ui->GamePlayUI, false);
                setActive(ui->HeaderUI, false);
                setActive(ui->WrongDirectionPanel, false);
            }
        }
    }
    if (tag.find("Flesh") != std::string::npos && collision.gameObject) damageAnimal(*collision.gameObject);
}

// Objects without an AnimalAI are ignored. Health of exactly zero counts as dead, so 20 damage
// kills an animal with 20 health. damageGiven is 0 by default and must be set for hits to take
// health.
void BikeControl::damageAnimal(engine::GameObject& other) {
    auto animal = other.getComponent<AnimalAI>();
    if (!animal) return;
    animal->health -= damageGiven;
    if (animal->health > 0) return;
    animal->_isDie = true;
    if (auto animator = animal->animator()) animator->setTrigger("Dead");
    if (auto economy = EconomyManager::Instance()) economy->AddAmount(50, 10, false, false);
}

void BikeControl::standOnWheels(int layerMask) {
    const glm::vec3 at = transform().position();
    const auto hits = engine::Physics::raycastAll(at, {0.0f, -1.0f, 0.0f}, 5.0f, layerMask,
                                                  engine::QueryTriggerInteraction::Ignore);
    const auto ground = std::find_if(hits.begin(), hits.end(), [&](const engine::RaycastHit& h) {
        // The ray starts inside the bike, so hits on anything under the same root are skipped. If
        // nothing else lies within 5 units below, the bike stays where it is.
        return h.gameObject && h.gameObject->transform().root() != transform().root();
    });
    if (ground == hits.end()) return;
    float lift = 0.0f;
    for (const auto& w : wheels) {
        if (!w.collider) continue;
        const float top = w.collider->transform().transformPoint(w.collider->center).y;
        // Each wheel needs its centre at ground height plus radius plus suspension length: with
        // ground at 2.0, radius 0.35, suspension 0.2 and a centre at 2.1, the lift is 0.45. The
        // larger need wins, and starting from zero means the bike is never lowered.
        lift = std::max(lift, ground->point.y + w.collider->radius + w.collider->suspensionDistance - top);
    }
    if (lift > 0.0f) transform().setPosition(at + glm::vec3(0.0f, lift, 0.0f));
}

}  // namespace game
