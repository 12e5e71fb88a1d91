#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The kinds of hurdle a hurdle course is built from; content data, read by no game code.
class HurdlesGeneration : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> hurdlesGen;

    BOOST_DESCRIBE_CLASS(HurdlesGeneration, (engine::Component), (hurdlesGen), (), ())
};

}  // namespace game
