/*
 * Common ground for the physics tests: an engine to step by hand, helpers that place boxes, and a
 * probe that turns contact callbacks into text. A test builds its scene, calls steps and then
 * counts the probe's events or reads positions. Objects are created after the constructor has set
 * up the engine they live in.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records the contact callbacks its object receives, as "<callback> <other object's name>".
class ContactProbe : public engine::Behaviour {
public:
    std::vector<std::string> events;
    // Filled on enter only, in order of arrival; stays and exits leave just their text.
    std::vector<engine::Collision> collisions;

    void onTriggerEnter(engine::Collider& other) override { note("triggerEnter", other); }
    void onTriggerStay(engine::Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(engine::Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        events.push_back("collisionEnter " + (c.gameObject ? c.gameObject->name : std::string("?")));
    }
    void onCollisionStay(const engine::Collision& c) override {
        events.push_back("collisionStay " + (c.gameObject ? c.gameObject->name : std::string("?")));
    }
    void onCollisionExit(const engine::Collision& c) override {
        // An exit can arrive after the other object was freed; the reference is then empty and "?"
        // stands for the name.
        events.push_back("collisionExit " + (c.gameObject ? c.gameObject->name : std::string("?")));
    }

    int count(const std::string& event) const {
        int n = 0;
        // The comparison adds 1 for each exact match of callback and name.
        for (const auto& e : events) n += e == event;
        return n;
    }

private:
    void note(const char* what, engine::Collider& other) { events.push_back(std::string(what) + " " + other.gameObject().name); }
};

// A headless engine with the physics module; every frame is exactly one physics step.
class PhysicsTest : public ::testing::Test {
protected:
    // In seconds, so 50 steps simulate one second.
    static constexpr double kStep = 0.02;

    PhysicsTest() {
        engine::registerPhysicsTypes();
        engine_ = std::make_unique<engine::Engine>();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }

    // A box collider on a new object, static unless given a mass.
    engine::Ref<engine::GameObject> box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass = 0.0f) {
        auto go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        go->addComponent<engine::BoxCollider>()->size = size;
        // With zero or a negative mass no Rigidbody is added, so a test that wants a bad mass sets
        // it afterwards.
        if (mass > 0) go->addComponent<engine::Rigidbody>()->mass = mass;
        return go;
    }

    // Half a unit thick on each side of y = -0.5, so the top surface is at y = 0.
    engine::Ref<engine::GameObject> ground() { return box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    std::unique_ptr<engine::Engine> engine_;
};
