#include "game/missions/CheckPlayerReachedToDropStranger.h"

#include "game/missions/Level5_HousingColony.h"

namespace game {
namespace {

// The volume stays a moment after the arrival.
constexpr float kLinger = 0.3f;

}  // namespace

void CheckPlayerReachedToDropStranger::reached() {
    if (auto script = missionScript<Level5_HousingColony>("Level5_HousingColony")) script->DropStrangerMan();
    engine::Object::destroy(gameObjectRef(), kLinger);
}

}  // namespace game
