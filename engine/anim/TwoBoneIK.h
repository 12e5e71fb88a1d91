#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Transform;

// The analytic solve of a limb of two bones (upper arm and forearm, thigh and shin): bends the
// middle joint so that root and end are as far apart as the goal, then swings the root so that
// the end lies on the goal. A goal out of reach stretches the limb straight towards it.
class TwoBoneIK {
public:
    static void solve(Transform& upper, Transform& lower, const Transform& end, glm::vec3 goal);
};

}  // namespace engine
