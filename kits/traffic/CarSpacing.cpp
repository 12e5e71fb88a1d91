#include "kits/traffic/CarSpacing.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace kits::traffic {
namespace {

// Cells are counted with 32 bits a side.
constexpr float kFurthestCell = 1.0e9f;
// Cells a little wider than the spacing, so that float rounding at a cell's edge never puts two
// cars closer than the spacing more than one cell apart.
constexpr float kCellWidth = 1.25f;

void eraseOne(std::vector<glm::vec3>& cars, glm::vec3 position) {
    const auto it = std::find(cars.begin(), cars.end(), position);
    if (it != cars.end()) cars.erase(it);
}

}  // namespace

void CarSpacing::reset(float spacing) {
    spacing_ = spacing;
    // A spacing of 0 or less keeps nothing apart, and one that is not a finite number cannot size a cell.
    cell_ = spacing * kCellWidth;
    cells_ = spacing > 0.0f && std::isfinite(cell_);
    for (auto& [cell, cars] : byCell_) cars.clear();
    loose_.clear();
}

bool CarSpacing::cellOf(glm::vec3 p, std::int64_t& x, std::int64_t& z) const {
    if (!cells_) return false;
    const float cx = std::floor(p.x / cell_);
    const float cz = std::floor(p.z / cell_);
    if (!(std::abs(cx) < kFurthestCell) || !(std::abs(cz) < kFurthestCell)) return false;
    x = static_cast<std::int64_t>(cx);
    z = static_cast<std::int64_t>(cz);
    return true;
}

std::int64_t CarSpacing::key(std::int64_t x, std::int64_t z) { return x * (std::int64_t{1} << 32) + z; }

void CarSpacing::add(glm::vec3 position) {
    std::int64_t x = 0, z = 0;
    if (cellOf(position, x, z)) byCell_[key(x, z)].push_back(position);
    else loose_.push_back(position);
}

void CarSpacing::remove(glm::vec3 position) {
    std::int64_t x = 0, z = 0;
    if (!cellOf(position, x, z)) {
        eraseOne(loose_, position);
        return;
    }
    const auto it = byCell_.find(key(x, z));
    if (it != byCell_.end()) eraseOne(it->second, position);
}

bool CarSpacing::near(const std::vector<glm::vec3>& cars, glm::vec3 p) const {
    return std::any_of(cars.begin(), cars.end(), [&](glm::vec3 car) { return glm::distance(car, p) < spacing_; });
}

bool CarSpacing::crowded(glm::vec3 p) const {
    if (near(loose_, p)) return true;
    std::int64_t x = 0, z = 0;
    if (!cellOf(p, x, z)) {
        // Out where no cell reaches: every car is looked at.
        return std::any_of(byCell_.begin(), byCell_.end(), [&](const auto& cell) { return near(cell.second, p); });
    }
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
            const auto it = byCell_.find(key(x + dx, z + dz));
            if (it != byCell_.end() && near(it->second, p)) return true;
        }
    return false;
}

}  // namespace kits::traffic
