#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The description of one mission in the level list, shown as it is written in the content.
struct LevelsInformation {
    std::string levelsInfoText;
    std::string bioMeText;
    std::string milesText;
};
BOOST_DESCRIBE_STRUCT(LevelsInformation, (), (levelsInfoText, bioMeText, milesText))

}  // namespace game
