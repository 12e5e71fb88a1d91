/*
 * Builds the world that the first-person tests share and gives them helpers to add boxes and let
 * time pass. The constructor registers the component types, starts an engine with physics, lays
 * the ground and then makes the player with its camera, look, use and HUD parts wired together.
 * Tests change the scene and call steps or seconds, since nothing moves between frames.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsHud.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsTypes.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless engine with physics, a flat ground whose top is at y = 0 and a first-person player
// standing at the origin facing +z, its camera 1.6 m up. Every frame is one physics step.
class FpsTest : public ::testing::Test {
public:
    static constexpr double kStep = 0.02;
    static constexpr int kPlayerLayer = 11;

protected:
    FpsTest() {
        engine::registerPhysicsTypes();
        kits::fps::registerFpsTypes();
        engine_ = std::make_unique<engine::Engine>();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        box("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        makePlayer();
    }
    // The hooks are reached through static calls and outlive a test, while the lambdas set on them
    // capture the test's own variables; without the reset a later test could call into a dead one.
    ~FpsTest() override { kits::fps::FpsHooks::reset(); }

    // Size is the full edge length and position the centre, so the ground, 1 high at y = -0.5, has
    // its top at 0.
    engine::Ref<engine::GameObject> box(const std::string& name, glm::vec3 position, glm::vec3 size,
                                        glm::vec3 euler = glm::vec3(0.0f)) {
        auto go = engine::GameObject::create(name);
        go->transform().setPositionAndRotation(position, engine::Rotation::euler(euler));
        go->addComponent<engine::BoxCollider>()->size = size;
        return go;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }
    // Adding 0.5 rounds to the nearest frame; a quotient that comes out just under 15 would
    // otherwise be cut to 14.
    void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

    // The player's origin is at its feet, because the capsule's centre is at half its height, 0.9
    // of 1.8.
    glm::vec3 feet() const { return player_->transform().position(); }

    // Declared first and so destroyed last, after the references below it are gone.
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::GameObject> player_;
    engine::Ref<kits::fps::FpsController> controller_;
    engine::Ref<kits::fps::FpsPlayer> health_;
    engine::Ref<engine::GameObject> camera_;
    engine::Ref<kits::fps::FpsLook> look_;
    engine::Ref<kits::fps::FpsUse> use_;
    engine::Ref<kits::fps::FpsHud> hud_;

private:
    void makePlayer() {
        player_ = engine::GameObject::create("Player");
        player_->tag = "Player";
        player_->layer = kPlayerLayer;
        auto body = player_->addComponent<engine::Rigidbody>();
        // Kinematic, so forces and gravity from the physics engine do not move the body and the
        // controller has to.
        body->isKinematic = true;
        auto capsule = player_->addComponent<engine::CapsuleCollider>();
        capsule->center = {0.0f, 0.9f, 0.0f};
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        controller_ = player_->addComponent<kits::fps::FpsController>();
        health_ = player_->addComponent<kits::fps::FpsPlayer>();
        camera_ = engine::GameObject::create("Camera", &player_->transform());
        camera_->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        look_ = camera_->addComponent<kits::fps::FpsLook>();
        look_->playerObj = player_;
        auto canvas = engine::GameObject::create("FpsCanvas");
        hud_ = canvas->addComponent<kits::fps::FpsHud>();
        hud_->useButton = engine::GameObject::create("UseButton", &canvas->transform());
        hud_->useButton->setActive(false);
        hud_->hitMarker = engine::GameObject::create("Hitmarker", &canvas->transform());
        hud_->hitMarker->setActive(false);
        use_ = camera_->addComponent<kits::fps::FpsUse>();
        use_->playerObj = player_;
        use_->hud = hud_;
        // One frame passes before any test body starts, so tests begin with a scene that has
        // already been updated once.
        steps(1);
    }
};
