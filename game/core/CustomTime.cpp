/*
 * Stores the five parts exactly as given: minute 75 stays 75 and does not carry into the hour.
 */
#include "game/core/CustomTime.h"

namespace game {

CustomTime::CustomTime(std::int32_t year, std::int32_t month, std::int32_t date, std::int32_t hour, std::int32_t min)
    : date(date), hour(hour), min(min), year(year), month(month) {}

}  // namespace game
