#pragma once
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace kits::traffic {

// A pavement that walkers stroll along, end to end and back, each keeping to his right of its
// line within `width`.
struct Walk {
    std::string name;
    std::vector<glm::vec3> points;
    float width = 3.0f;

    float length() const;
};

}  // namespace kits::traffic
