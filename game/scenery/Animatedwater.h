#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace game {

// Scrolls its object's main texture ("_MainTex") by a steady speed every physics step, from the
// offset the material had when the scene started. The object gets its own copy of the material,
// so other surfaces sharing it stay still and a replay starts from the authored offset again.
class Animatedwater : public engine::Behaviour {
public:
    float speedX = 0.0f;
    float speedY = 0.0f;

    void start() override;
    void fixedUpdate() override;

private:
    std::shared_ptr<engine::Material> material_;
    float curX = 0.0f;
    float curY = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(Animatedwater, (engine::Behaviour), (speedX, speedY), (), ())
};

}  // namespace game
