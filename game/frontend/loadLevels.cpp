/*
 * Reads the chosen mission's index at awake, reports the start, then loads that mission's resource
 * and places a copy under this object.
 */
#include "game/frontend/loadLevels.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/PrefKeys.h"
#include "game/services/FireBaseEventManager.h"

#include <string>

namespace game {

void loadLevels::awake() {
    i = keys::currentLevel.read();
    isEditor = false;
    // Missions are reported counting from one, so stored index 0 is sent as 1. A missing event
    // manager does not stop the load.
    if (auto events = FireBaseEventManager::Required(*this, "the mission's start is not reported")) events->SendEvent(1, i + 1);
    if (Is_Testing && isEditor) i = Testing_ID;
    // A missing mission is logged by name and leaves the scene without mission content.
    levels = engine::Resources::load("Levels/Level" + std::to_string(i));
    if (!levels) return;
    // The quaternion's first component is w, so this is the identity: the copy starts unrotated.
    currentLevel = engine::Object::instantiate(levels, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                               gameObject().transformRef());
    // Puts the mission ahead of its siblings in the child order.
    currentLevel->transform().setAsFirstSibling();
}

}  // namespace game
