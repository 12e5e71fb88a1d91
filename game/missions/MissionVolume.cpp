/*
 * Lets only colliders tagged "Player" through, asks admit() and, if it agrees, runs the derived
 * volume's reached().
 */
#include "game/missions/MissionVolume.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/missions/MissionSteps.h"

namespace game {

void MissionVolume::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Asked after the tag test, so a gate that keeps state is not used up by other colliders.
    if (!admit()) return;
    reached();
}

void MissionVolume::reportMissingScript(std::string_view scriptClass, bool levelFound) const {
    // levelFound tells the two failures apart: no tagged object, or one without the script.
    if (!levelFound) {
        engine::logError("Mission content \"{}\": no object tagged \"Level\" to carry the {} script, {} does nothing",
                         contentName(), scriptClass, gameObject().path());
        return;
    }
    engine::logError("Mission content \"{}\": the object tagged \"Level\" has no {} script, {} does nothing",
                     contentName(), scriptClass, gameObject().path());
}

std::string MissionVolume::contentName() const { return MissionSteps::contentName(transform()); }

}  // namespace game
