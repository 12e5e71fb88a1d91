/*
 * Fires the wired calls on use, or logs an error when neither content entries nor listeners exist.
 */
#include "game/onfoot/ActionReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ActionReceiver::PickUpItem() {
    if (Event.entries.empty() && Event.listenerCount() == 0) {
        engine::logError("ActionReceiver is Not Configured");
        return;
    }
    Event.invoke();
}

}  // namespace game
