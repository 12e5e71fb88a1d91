#include "game/missions/CountGatedMissionVolume.h"

#include <limits>

namespace game {

bool CountGatedMissionVolume::admit() {
    // Past 2 the count only has to stay past 2; it stops short of wrapping round.
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    return count == 2;
}

}  // namespace game
