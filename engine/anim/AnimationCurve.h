#pragma once
#include <boost/describe.hpp>

#include <vector>

namespace engine {

// One key of a curve: its value at a time.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
};
BOOST_DESCRIBE_STRUCT(CurveKey, (), (time, value))

// A float over time as data (an arc's height over a move, for instance): keys in time order,
// straight between them, held flat before the first and after the last. No keys read as 0.
struct AnimationCurve {
    std::vector<CurveKey> keys;

    float evaluate(float time) const;
};
BOOST_DESCRIBE_STRUCT(AnimationCurve, (), (keys))

}  // namespace engine
