#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace game {

// How a mission ended.
enum class GameOverState : std::int32_t { Success = 0, Fail = 1 };
BOOST_DESCRIBE_ENUM(GameOverState, Success, Fail)

}  // namespace game
