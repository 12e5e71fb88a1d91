#pragma once
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace kits::traffic {

// Where road ends meet. Vehicles cross it from the end of one lane to the start of the next along
// Lane::acrossJunction.
struct Junction {
    std::string name;
    glm::vec3 position{0.0f};
    // Road ends lie within this distance of the position.
    float radius = 8.0f;
    bool hasLight = false;
    std::vector<int> arriving;
    std::vector<int> leaving;
    // The ways lanes arrive here, one light phase each: road × 2, plus 1 for the road's end.
    std::vector<int> arms;
};

}  // namespace kits::traffic
