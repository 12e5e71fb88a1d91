#include "engine/math/NumberFormat.h"

#include "engine/math/Mathf.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kMaxDecimals = 99;
// Every float is a multiple of 2^-149, so its decimal expansion ends within 149 decimals.
constexpr int kExactDecimals = 149;
// Decimal exponents written as plain digits; outside them the text gets an exponent.
constexpr int kPlainExponentMin = -5;
constexpr int kPlainExponentMax = 14;

// The texts for values without digits, or empty for a finite value.
std::string nonFiniteText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    return {};
}

// Adds one to the last digit of a string of decimal digits, carrying as far as needed.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string NumberFormat::formatFixed(float value, int decimals) {
    if (const std::string text = nonFiniteText(value); !text.empty()) return text;
    decimals = Mathf::ClampInt(decimals, 0, kMaxDecimals);

    char buffer[256];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double(value)),
                                      std::chars_format::fixed, kExactDecimals);
    const std::string exact(buffer, result.ptr);
    const std::size_t point = exact.find('.');

    // The first dropped decimal decides: on the exact expansion a 5 there is a half or more.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    if (exact[point + 1 + decimals] >= '5') incrementDigits(digits);

    const std::size_t integerDigits = digits.size() - decimals;
    std::string text = digits.substr(0, integerDigits);
    if (decimals > 0) text += '.' + digits.substr(integerDigits);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !zero) text.insert(text.begin(), '-');
    return text;
}

std::string NumberFormat::formatGeneral(float value) {
    if (const std::string text = nonFiniteText(value); !text.empty()) return text;
    if (value == 0.0f) return "0";

    // Shortest round-trip digits as d.ddde±x, then laid out again.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(),
                    exponent);

    std::string text = value < 0.0f ? "-" : "";
    if (exponent < kPlainExponentMin || exponent > kPlainExponentMax) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += '.' + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        return text + std::to_string(magnitude);
    }
    if (exponent < 0) return text + "0." + std::string(-exponent - 1, '0') + digits;

    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
}

}  // namespace engine
