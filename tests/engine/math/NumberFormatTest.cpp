/*
 * Checks the two ways a float becomes text. formatFixed writes a set number of decimals, rounding
 * the value the float really holds, with halves going away from zero. formatGeneral writes the
 * shortest text that reads back as the same float, in plain digits for magnitudes from 1e-5 up to
 * but not including 1e15 and with an exponent beyond. Neither puts a minus before a zero. Fixed
 * tables cover the edges, and a sweep over bit patterns covers the range between them.
 */
#include "engine/math/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// The value is a float on purpose: a literal such as 2.675 is rounded to the nearest float before
// it is formatted.
struct FixedCase {
    float value;
    int decimals;
    const char* expected;
};

// Only a value that is exactly halfway is a tie. 0.125 is stored exactly and becomes 0.13, while
// 2.675 is stored as about 2.67499995 and becomes 2.67.
TEST(NumberFormat, FormatFixed) {
    const std::vector<FixedCase> cases = {
        {0.0f, 0, "0"},
        {-0.0f, 1, "0.0"},
        {-0.4f, 0, "0"},          // never "-0"
        {-0.004f, 2, "0.00"},
        {0.5f, 0, "1"},           // halves go away from zero
        {1.5f, 0, "2"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {-0.5f, 0, "-1"},
        {0.125f, 2, "0.13"},
        {0.375f, 2, "0.38"},
        {1.005f, 2, "1.00"},      // the float lies just below 1.005
        {2.675f, 2, "2.67"},
        {0.15f, 1, "0.2"},        // and this one just above 0.15
        {1.45f, 1, "1.5"},
        {12.345f, 2, "12.35"},
        {99.95f, 1, "99.9"},
        {999.5f, 0, "1000"},      // carry into a new digit
        {-9.999f, 2, "-10.00"},
        {3.0f, 1, "3.0"},
        {100.0f, 2, "100.00"},
        {1234567.0f, 0, "1234567"},
        {123456789.0f, 0, "123456792"},  // the float's own digits, not a rounded text
        {1e-45f, 0, "0"},
        {0.1f, 10, "0.1000000015"},
        {2.5f, -1, "3"},          // negative decimals read as none
        {std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(NumberFormat::formatFixed(c.value, c.decimals), c.expected)
            << "value " << c.value << " decimals " << c.decimals;
    }
    // Decimals are capped at 99, so asking for 1000 gives "1." and 99 digits, 101 characters in
    // all.
    EXPECT_EQ(NumberFormat::formatFixed(1.0f, 1000).size(), std::string("1.").size() + 99);
}

// Exponents carry a sign and at least two digits, as in 9.9E-06. The pairs around 1e-5 and 1e15
// fix where the notation changes.
TEST(NumberFormat, FormatGeneral) {
    const std::vector<std::pair<float, const char*>> cases = {
        {90.0f, "90"},
        {0.9f, "0.9"},
        {12.5f, "12.5"},
        {-12.5f, "-12.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100"},
        {-7.0f, "-7"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},  // shortest text that reads back
        {1e-5f, "0.00001"},
        {1.5e-5f, "0.000015"},
        {9.9e-6f, "9.9E-06"},
        {-2.5e-7f, "-2.5E-07"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(NumberFormat::formatGeneral(value), expected) << "value " << value;
    }
    // Values that are not finite ignore the number of decimals and read the same in both formats.
    EXPECT_EQ(NumberFormat::formatFixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(NumberFormat::formatFixed(-std::numeric_limits<float>::infinity(), 0), "-Infinity");
}

// Patterns from 1 up to, but not including, that of infinity are the positive finite floats. The
// odd stride varies low and high bits together, giving about 32,600 values from the smallest
// subnormal up, each tried with both signs.
TEST(NumberFormat, FormatGeneralReadsBackAsTheSameFloat) {
    // A stride through the finite bit patterns of both signs; plain digits wherever no exponent is due.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x10001u) {
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            const std::string text = NumberFormat::formatGeneral(value);
            ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
            const float magnitude = std::fabs(value);
            // Outside this range an exponent may appear, so reading back is all that is checked
            // there.
            if (magnitude < 1e-5f || magnitude >= 1e15f) continue;
            ASSERT_EQ(text.find('E'), std::string::npos) << text;
            // Whole numbers must come without a decimal point, as 90 and not 90.0.
            if (std::trunc(value) == value) {
                ASSERT_EQ(text.find('.'), std::string::npos) << text;
            }
        }
    }
}

}  // namespace
}  // namespace engine
