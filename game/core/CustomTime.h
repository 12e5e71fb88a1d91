#pragma once
#include <cstdint>

namespace game {

// A calendar stamp; the constructor takes its parts in calendar order, not in declaration order.
struct CustomTime {
    std::int32_t date = 0;
    std::int32_t hour = 0;
    std::int32_t min = 0;
    std::int32_t year = 0;
    std::int32_t month = 0;

    CustomTime(std::int32_t year, std::int32_t month, std::int32_t date, std::int32_t hour, std::int32_t min);
};

}  // namespace game
