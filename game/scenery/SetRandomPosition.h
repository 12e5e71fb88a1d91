#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// Varies the world per play: each time its object is switched on it picks one of its marks at
// random and either shows only that one (isRandomActive: a parked car among several spots) or
// moves itself there.
class SetRandomPosition : public engine::Behaviour {
public:
    bool isRandomActive = false;
    std::vector<engine::Ref<engine::Transform>> randomPositions;

    void onEnable() override;

private:
    void showOnly(std::size_t picked);

public:
    BOOST_DESCRIBE_CLASS(SetRandomPosition, (engine::Behaviour), (isRandomActive, randomPositions), (), ())
};

}  // namespace game
