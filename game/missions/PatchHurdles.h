#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// One stretch of a hurdle course: the hurdle kinds it may carry and how likely each is (one weight
// per kind). Content data, read by no game code.
class PatchHurdles : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _hurdlesTypes;
    std::vector<float> probability;

    BOOST_DESCRIBE_CLASS(PatchHurdles, (engine::Component), (_hurdlesTypes, probability), (), ())
};

}  // namespace game
