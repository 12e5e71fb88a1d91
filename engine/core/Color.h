#pragma once
#include <boost/describe.hpp>

namespace engine {

// A linear RGBA colour; content writes it as [r, g, b, a], [r, g, b] or "#rrggbb" / "#rrggbbaa".
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color lerp(const Color& a, const Color& b, float t);
};

}  // namespace engine
