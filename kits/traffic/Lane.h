#pragma once
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace kits::traffic {

// One direction of travel along a road: cars drive its points in order, on the right-hand side.
struct Lane {
    std::string name;
    int road = -1;
    std::vector<glm::vec3> points;
    float width = 3.5f;
    // Metres per second.
    float speedLimit = 12.0f;
    int startJunction = -1;
    int endJunction = -1;
    // The arm of the end junction this lane arrives by (see Junction::arms).
    int endArm = -1;
    // Lanes a car may take at the end junction.
    std::vector<int> next;
    // The lengths between the points, kept by measure() for the cars that ask for points along
    // the lane every step; when out of step with `points` they are worked out as needed.
    std::vector<float> segments;

    void measure();
    float length() const;
    // The point `distance` metres along the lane (clamped to its ends).
    glm::vec3 pointAt(float distance) const;
    // The closest distance from `p` to the lane's polyline.
    float distanceTo(glm::vec3 p) const;
    // The way across a junction from a lane's end at `from` (arriving along `fromDir`) to the next
    // lane's start at `to` (leaving along `toDir`): a curve bowed towards where the two directions
    // meet, a straight line when they do not meet ahead of both. `from` is its first point, `to`
    // is left out. Every vehicle takes a junction this way, so the two directions through a bend
    // keep a lane apart.
    static std::vector<glm::vec3> acrossJunction(glm::vec3 from, glm::vec3 fromDir, glm::vec3 to, glm::vec3 toDir);

private:
    // The length from point i - 1 to point i.
    float segment(std::size_t i) const;
};

}  // namespace kits::traffic
