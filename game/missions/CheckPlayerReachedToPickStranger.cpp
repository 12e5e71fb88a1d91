#include "game/missions/CheckPlayerReachedToPickStranger.h"

#include "game/missions/Level4_BusStop.h"

namespace game {
namespace {

// The volume stays a moment after the arrival.
constexpr float kLinger = 0.1f;

}  // namespace

void CheckPlayerReachedToPickStranger::reached() {
    if (auto script = missionScript<Level4_BusStop>("Level4_BusStop")) script->CheckReached();
    engine::Object::destroy(gameObjectRef(), kLinger);
}

}  // namespace game
