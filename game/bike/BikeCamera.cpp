/*
 * Keeps the camera on its target bike, shows that bike's readings on the dashboard, and passes
 * control input on to its BikeControl. Each update() fetches the bike's components again, handles
 * the keys, refreshes the dashboard and then places the camera behind a thrown rider, at a chosen
 * fixed view or on the follow view. The control entry points write straight into the BikeControl
 * found by the last fetch, so they do nothing until start() or update() has found one.
 */
#include "game/bike/BikeCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/PoliceLight.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

using engine::Mathf;
using engine::Rotation;

// Needs a non-null target, which both callers check first; they check bikeScript again afterwards,
// since the target may carry no BikeControl.
void BikeCamera::fetchBike() {
    bikeScript = target->gameObject().getComponent<BikeControl>();
    myRigidbody = target->gameObject().getComponent<engine::Rigidbody>();
}

// The views and the rider are read here and not in update(), so a target assigned later is
// followed without them.
void BikeCamera::start() {
    if (!target) return;
    fetchBike();
    if (!bikeScript) return;
    cameraSwitchView = bikeScript->bikeSetting.cameraSwitchView;
    BikerMan = bikeScript->bikeSetting.bikerMan;
}

void BikeCamera::update() {
    if (!target) return;
    fetchBike();
    if (!bikeScript) return;
    const float dt = engine::Time::deltaTime();
    if (engine::Input::getKeyDown("g")) RestBike();
    if (engine::Input::getKeyDown("r")) {
        const auto& scene = engine::Engine::current().activeScene();
        engine::Engine::current().loadScene(scene.name);
    }
    if (engine::Input::getKeyDown("e")) PoliceLightSwitch();
    // MoveTowards stops exactly at 0, which the exact comparisons with 0 here and in RestBike()
    // rely on.
    if (restTime != 0.0f) restTime = Mathf::MoveTowards(restTime, 0.0f, dt);
    ShowBikeUI();
    if (auto camera = getComponent<engine::Camera>()) {
        // Widens with speed: 60 degrees at a standstill, 75 at speed 150, and 90 from 300 upwards.
        camera->fieldOfView = Mathf::Clamp(bikeScript->speed / 10.0f + 60.0f, 60.0f, 90.0f);
    }
    if (engine::Input::getKeyDown("c")) CameraSwitch();
    // Comes after the key handling, so a view chosen this frame already shows in it.
    place(dt);
}

void BikeCamera::place(float dt) {
    if (bikeScript->crash) {
        followThrownRider();
        return;
    }
    // Switch 0 is the follow view and n stands for entry n - 1; a number beyond the list falls
    // through to the follow view.
    if (Switch >= 1 && Switch - 1 < static_cast<int>(cameraSwitchView.size())) {
        const auto& view = cameraSwitchView[static_cast<std::size_t>(Switch - 1)];
        transform().setPosition(view->position());
        // The position jumps to the view while the rotation eases: at dt 0.02 it covers a tenth of
        // the remaining turn.
        transform().setRotation(Rotation::slerp(transform().rotation(), view->rotation(), dt * 5.0f));
        return;
    }
    const float yaw = Mathf::SmoothDampAngle(transform().eulerAngles().y, target->eulerAngles().y, yVelocity, smooth, dt);
    transform().setEulerAngles({Angle, yaw, 0.0f});
    const glm::vec3 look = target->position() + glm::vec3(0.0f, height, 0.0f);
    // Read after the new angles are set, so that the camera backs away along the direction it now
    // faces.
    const glm::vec3 back = -transform().forward();
    transform().setPosition(look + back * AdjustLineOfSight(look, back));
}

// A thrown rider can land well away from where the camera stood: it trails him on a leash of
// `distance`, no lower than `height` above him, and keeps a clear line to him so that it never
// ends up in a wall he flew past.
void BikeCamera::followThrownRider() {
    if (!BikerMan) return;
    const glm::vec3 look = BikerMan->position() + glm::vec3(0.0f, height, 0.0f);
    glm::vec3 wanted = transform().position();
    wanted.y = std::max(wanted.y, look.y);
    glm::vec3 away = wanted - look;
    const float length = glm::length(away);
    // Too close to give a direction, and dividing by the length would blow up; the camera stays
    // put for this frame.
    if (length < 0.01f) return;
    away /= length;
    // The shortest of three lengths wins: with distance 5, a camera 12 away is pulled in to 5, one
    // 3 away stays at 3, and a wall at 2 brings it to 2.
    transform().setPosition(look + away * std::min(AdjustLineOfSight(look, away), std::min(length, distance)));
    transform().lookAt(look);
}

// Swept with the near plane's reach rather than a thin ray, so the camera stops in front of a wall
// instead of on it, where the picture would show the wall's inside.
float BikeCamera::AdjustLineOfSight(glm::vec3 from, glm::vec3 direction) {
    engine::RaycastHit hit;
    if (engine::Physics::sphereCast(from, kClearance, direction, hit, distance, lineOfSightMask,
                                    engine::QueryTriggerInteraction::Ignore))
        return hit.distance;
    // Nothing in the way: the full distance, which is also the most the sweep can cover.
    return distance;
}

// Dereferences bikeScript unchecked, so it may run only after update() has found the bike.
void BikeCamera::ShowBikeUI() {
    const BikeControl& bike = *bikeScript;
    gearst = bike.currentGear;
    if (BikeUI.speedText) BikeUI.speedText->text = std::to_string(static_cast<int>(bike.speed));
    if (BikeUI.GearText) {
        engine::Text& gear = *BikeUI.GearText;
        const std::string number = std::to_string(gearst);
        // With automatic gears the label depends on speed too: at 1 or below it reads N whatever
        // the gear.
        if (bike.bikeSetting.automaticGear) {
            if (gearst >= 1 && bike.speed > 1.0f) {
                gear.color = engine::Color::green();
                gear.text = number;
            } else if (bike.speed > 1.0f) {
                gear.color = engine::Color::red();
                gear.text = "R";
            } else {
                gear.color = engine::Color::white();
                gear.text = "N";
            }
        } else if (bike.NeutralGear) {
            // Tested before the gear number, so neutral reads N even while the gear is 0.
            gear.color = engine::Color::white();
            gear.text = "N";
        } else if (gearst == 0) {
            gear.color = engine::Color::red();
            gear.text = "R";
        } else {
            gear.color = engine::Color::green();
            gear.text = number;
        }
    }
    // Both needles share one scale but differ in limits. At 3500 rpm each gives 0; at 0 rpm the
    // raw -175 is kept here but held at -10 for needleAngle, which starts to move only above 3300
    // rpm.
    thisAngle = Mathf::Clamp(bike.motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
    needleAngle = Mathf::Clamp(bike.motorRPM / 20.0f - 175.0f, -10.0f, 200.0f);
    if (BikeUI.bikeNeedle) BikeUI.bikeNeedle->setLocalEulerAngles({0.0f, needleAngle, 0.0f});
    if (BikeUI.tachometerNeedle) BikeUI.tachometerNeedle->transform().setEulerAngles({0.0f, 0.0f, -thisAngle});
    if (BikeUI.barShiftGUI) BikeUI.barShiftGUI->transform().setLocalScale({bike.powerShift / 100.0f, 1.0f, 1.0f});
}

// Stands the bike upright, facing the way the camera looks. Refused while restTime is still
// running, so repeated calls cannot pile up the upward push.
void BikeCamera::RestBike() {
    if (restTime != 0.0f || !myRigidbody) return;
    myRigidbody->addForce({0.0f, 500000.0f, 0.0f});
    target->setRotation(Rotation::euler(0.0f, transform().eulerAngles().y, 0.0f));
    // Stood up about its origin, a fallen bike would have its wheels in the road and sink through.
    if (bikeScript) bikeScript->standOnWheels(engine::Physics::kDefaultRaycastLayers);
    restTime = 4.0f;
}

// Steps through the follow view and then each fixed view: with two views it goes 0, 1, 2, 0. With
// none it stays at 0.
void BikeCamera::CameraSwitch() {
    Switch += 1;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::PoliceLightSwitch() {
    if (!target) return;
    auto lights = target->gameObject().getComponentInChildren<PoliceLight>(true);
    if (!lights) return;
    // Flipped only once a light has been found, so PLValue stays in step with what was last sent
    // to it.
    PLValue = PLValue == 0 ? 1 : 0;
    lights->activeLight = PLValue;
}

// Uses the second fixed view. One call turns the camera only part of the way, so the turn needs
// repeated calls to finish.
void BikeCamera::cameraSwitchOnLevelComplete() {
    if (cameraSwitchView.size() < 2 || !cameraSwitchView[1]) return;
    const auto& view = cameraSwitchView[1];
    transform().setPosition(view->position());
    transform().setRotation(Rotation::slerp(transform().rotation(), view->rotation(), engine::Time::deltaTime() * 5.0f));
}

// Kept as an entry point of the content; the follow view needs no extra easing.
void BikeCamera::cameraLerping() {}

void BikeCamera::BikeAccelForward(float amount) {
    if (bikeScript) bikeScript->accelFwd = amount;
}

// A pressed back pedal arrives as a negative amount: BikeAutopilot's 0.3 for backing off comes in
// as -0.3.
void BikeCamera::BikeAccelBack(float amount) {
    if (bikeScript) bikeScript->accelBack = amount;
}

void BikeCamera::BikeSteer(float amount) {
    if (bikeScript) bikeScript->steerAmount = amount;
}

void BikeCamera::BikeHandBrake(bool HBrakeing) {
    if (bikeScript) bikeScript->brake = HBrakeing;
}

void BikeCamera::BikeShift(bool Shifting) {
    if (bikeScript) bikeScript->shift = Shifting;
}

}  // namespace game
