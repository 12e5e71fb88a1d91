/*
 * Holds plain data for the bike: tuning values with defaults, references to its models, lights,
 * sounds and particles, and the record kept for each wheel. Nothing here computes anything. Each
 * struct is followed by a Boost.Describe listing of its members, which lets other code find fields
 * by name; a field added to a struct but not to its listing compiles, yet stays invisible to that
 * lookup. The listings sit in the structs' own namespace because Boost.Describe finds them by
 * argument-dependent lookup.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"

#include <boost/describe/class.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace game {

// The wheel and axle models of the bike; the wheels spin, the axles ride the suspension.
struct ConnectWheel {
    engine::Ref<engine::Transform> wheelFront;
    engine::Ref<engine::Transform> wheelBack;
    engine::Ref<engine::Transform> AxleFront;
    engine::Ref<engine::Transform> AxleBack;
};
BOOST_DESCRIBE_STRUCT(ConnectWheel, (), (wheelFront, wheelBack, AxleFront, AxleBack))

struct WheelSetting {
    float Radius = 0.3f;
    float Weight = 1000.0f;
    // Suspension travel each way.
    float Distance = 0.2f;
};
BOOST_DESCRIBE_STRUCT(WheelSetting, (), (Radius, Weight, Distance))

struct BikeWheels {
    ConnectWheel wheels;
    // One setting stands beside the models of both wheels, so front and back cannot be given a
    // different radius, weight or travel here.
    WheelSetting setting;
};
BOOST_DESCRIBE_STRUCT(BikeWheels, (), (wheels, setting))

struct BikeLights {
    std::vector<engine::Ref<engine::Light>> brakeLights;
};
BOOST_DESCRIBE_STRUCT(BikeLights, (), (brakeLights))

struct BikeSounds {
    engine::Ref<engine::AudioSource> IdleEngine;
    engine::Ref<engine::AudioSource> LowEngine;
    engine::Ref<engine::AudioSource> HighEngine;
    engine::Ref<engine::AudioSource> lowCrash;
    engine::Ref<engine::AudioSource> nitro;
    engine::Ref<engine::AudioSource> switchGear;
};
BOOST_DESCRIBE_STRUCT(BikeSounds, (), (IdleEngine, LowEngine, HighEngine, lowCrash, nitro, switchGear))

struct BikeParticles {
    // Template of the dust each wheel throws; without one the bike has no surface effects.
    engine::Ref<engine::GameObject> brakeParticleTemplate;
    engine::Ref<engine::ParticleSystem> shiftParticle1;
    engine::Ref<engine::ParticleSystem> shiftParticle2;
};
BOOST_DESCRIBE_STRUCT(BikeParticles, (), (brakeParticleTemplate, shiftParticle1, shiftParticle2))

// One kind of ground, matched by the tag of its collider.
struct HitGround {
    // An entry that sets no tag of its own stands for ground tagged street.
    std::string tag = "street";
    // Throws dust whenever the bike rolls over it faster than 5.
    bool grounded = false;
    engine::Ref<engine::AudioClip> brakeSound;
    engine::Ref<engine::AudioClip> groundSound;
    engine::Color brakeColor;
};
BOOST_DESCRIBE_STRUCT(HitGround, (), (tag, grounded, brakeSound, groundSound, brakeColor))

struct BikeSetting {
    std::vector<HitGround> hitGround;
    engine::Ref<engine::Transform> bikerMan;
    std::vector<engine::Ref<engine::Transform>> cameraSwitchView;
    engine::Ref<engine::Transform> MainBody;
    engine::Ref<engine::Transform> bikeSteer;
    float maxWheelie = 40.0f;
    float speedWheelie = 30.0f;
    float slipBrake = 3.0f;
    float springs = 35000.0f;
    float dampers = 4000.0f;
    float bikePower = 120.0f;
    float shiftPower = 150.0f;
    float brakePower = 8000.0f;
    glm::vec3 shiftCentre{0.0f, -0.6f, 0.0f};
    float maxSteerAngle = 30.0f;
    float maxTurn = 1.5f;
    // The defaults rise from idle 700 through shift-down 1500 to shift-up 4000; keep that order
    // when tuning, so that a range remains between the two shift points.
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;
    bool automaticGear = true;
    // Order matters: entry 0 is the only negative value and the five after it fall from 9 to 2.5,
    // so inserting or sorting entries changes which index each one has.
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
    // At the defaults this is 25 times brakePower, 200000 against 8000.
    float instantBrakePower = 200000.0f;
};
BOOST_DESCRIBE_STRUCT(BikeSetting, (),
                      (hitGround, bikerMan, cameraSwitchView, MainBody, bikeSteer, maxWheelie, speedWheelie, slipBrake,
                       springs, dampers, bikePower, shiftPower, brakePower, shiftCentre, maxSteerAngle, maxTurn,
                       shiftDownRPM, shiftUpRPM, idleRPM, stiffness, automaticGear, gears, LimitBackwardSpeed,
                       LimitForwardSpeed, instantBrakePower))

// One wheel as the bike drives it, built when the bike is created.
struct WheelComponent {
    engine::Ref<engine::Transform> wheel;
    engine::Ref<engine::Transform> axle;
    engine::Ref<engine::WheelCollider> collider;
    glm::vec3 startPos{0.0f};
    // Visual spin, degrees.
    float rotation = 0.0f;
    // By default a record has no steering angle and is not driven, so whoever builds it must set
    // these for the wheels that steer or drive.
    float maxSteer = 0.0f;
    bool drive = false;
    float pos_y = 0.0f;
};
BOOST_DESCRIBE_STRUCT(WheelComponent, (), (wheel, axle, collider, startPos, rotation, maxSteer, drive, pos_y))

}  // namespace game
