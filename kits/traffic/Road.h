#pragma once
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace kits::traffic {

// A paved band along a centre line, from one junction to another; its lanes run beside the line.
struct Road {
    std::string name;
    std::vector<glm::vec3> points;
    float width = 7.0f;
    float speedLimit = 12.0f;
    int forwardLanes = 1;
    int backwardLanes = 1;
    int from = -1;
    int to = -1;
};

}  // namespace kits::traffic
