/*
 * Starts the camp's set-up on the mission script when one is found, and in either case schedules
 * the check point's removal.
 */
#include "game/missions/BuildCampCheckPoint.h"

#include "game/missions/Level9_Hurdles.h"

namespace game {
namespace {

constexpr float kCheckPointLinger = 0.2f;

}  // namespace

void BuildCampCheckPoint::reached() {
    if (auto script = missionScript<Level9_Hurdles>("Level9_Hurdles")) script->BuildCamp();
    if (checkPoint) engine::Object::destroy(checkPoint, kCheckPointLinger);
}

}  // namespace game
