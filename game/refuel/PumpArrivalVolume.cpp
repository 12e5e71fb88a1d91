/*
 * Counts the player's entries into a trigger and, on the second, sends the subclass's operation to
 * the level object by name.
 */
#include "game/refuel/PumpArrivalVolume.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/ReferenceManager.h"

#include <limits>

namespace game {

void PumpArrivalVolume::start() {
    if (auto refs = ReferenceManager::Instance()) playerBike = refs->playerBike;
}

void PumpArrivalVolume::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Past 2 the count only has to stay past 2; it stops short of wrapping round.
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    // Tested for exactly 2, so later entries cannot report the arrival again.
    if (count == 2) arrived();
}

void PumpArrivalVolume::arrived() {
    auto level = engine::GameObject::findWithTag("Level");
    if (!level) {
        engine::logError("{}: no object tagged \"Level\" to call {} on", describe(), missionOperation());
    } else if (level->sendMessage(missionOperation()) == 0) {
        engine::logError("{}: the object tagged \"Level\" ({}) has no {} to call", describe(), level->path(),
                         missionOperation());
    }
    // Runs whether or not the mission was reached, so a failed call is logged but the marker still
    // goes.
    if (checkPoint) engine::Object::destroy(checkPoint, checkPointDelay());
}

}  // namespace game
