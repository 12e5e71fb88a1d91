#include "game/core/PersistentCanvas.h"

#include "engine/core/Time.h"
#include "engine/platform/NetworkReachability.h"

namespace game {

void PersistentCanvas::awake() {
    if (engine::GameObject::findObjectsOfType<PersistentCanvas>().size() > 1) {
        // The copy of a reloaded scene: it must not watch the network alongside the first one
        // during the frame that is left before it goes.
        setEnabled(false);
        engine::Object::destroy(gameObjectRef());
        return;
    }
    engine::Object::dontDestroyOnLoad(gameObjectRef());
}

void PersistentCanvas::update() {
    if (!noInternetPanel) return;
    const bool reachable = engine::NetworkReachability::reachable();
    // Only a change acts, so pausing and resuming elsewhere is left alone while the state holds.
    if (reachable == internetAvailable) return;
    internetAvailable = reachable;
    engine::Time::setTimeScale(reachable ? 1.0f : 0.0f);
    noInternetPanel->setActive(!reachable);
}

}  // namespace game
