#pragma once
#include <glm/vec3.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kits::traffic {

// Where the cars stand, sorted into square cells a little wider than the spacing kept between
// them, so a spot for a car is checked against the cars of the nine cells around it instead of
// every car. It answers exactly as a look at every car would: a car closer than the spacing (in
// three dimensions) always lies in one of those cells.
class CarSpacing {
public:
    // Forgets every car; the cells keep their storage for the next filling.
    void reset(float spacing);
    void add(glm::vec3 position);
    // Takes out one car standing exactly at `position`, if there is one.
    void remove(glm::vec3 position);
    // Whether some car stands closer to `p` than the spacing.
    bool crowded(glm::vec3 p) const;

private:
    // The cell of a point; false when it lies too far out for a cell (or is not a number).
    bool cellOf(glm::vec3 p, std::int64_t& x, std::int64_t& z) const;
    static std::int64_t key(std::int64_t x, std::int64_t z);
    bool near(const std::vector<glm::vec3>& cars, glm::vec3 p) const;

    float spacing_ = 0.0f;
    float cell_ = 0.0f;
    bool cells_ = false;
    std::unordered_map<std::int64_t, std::vector<glm::vec3>> byCell_;
    // Cars that no cell holds, looked at one by one: all of them when the spacing is too wide for
    // cells, and any standing further out than the cells reach.
    std::vector<glm::vec3> loose_;
};

}  // namespace kits::traffic
