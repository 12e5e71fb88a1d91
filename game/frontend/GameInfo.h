#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// One of the maker's other games in the more-games list: its picture and where its page is.
struct GameInfo {
    std::string gamesName;
    engine::Ref<engine::Sprite> gamesSprites;
    std::string gamesLinks;
};
BOOST_DESCRIBE_STRUCT(GameInfo, (), (gamesName, gamesSprites, gamesLinks))

}  // namespace game
