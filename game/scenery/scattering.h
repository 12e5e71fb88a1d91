#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// Gives its rigid body one push along its forward direction when the scene starts (debris, a
// ball kicked off a table). ForceAlong and parts are kept for the scenes that set them.
class scattering : public engine::Behaviour {
public:
    int forceValue = 20;
    std::string ForceAlong = "y";
    std::vector<engine::Ref<engine::GameObject>> parts;

    void start() override;

    BOOST_DESCRIBE_CLASS(scattering, (engine::Behaviour), (forceValue, ForceAlong, parts), (), ())
};

}  // namespace game
