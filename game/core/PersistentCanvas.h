#pragma once
#include "game/core/Singleton.h"

namespace game {

// The interface canvas that survives scene changes. While the device has no network it shows the
// no-internet panel and holds the game still.
class PersistentCanvas : public Singleton<PersistentCanvas> {
public:
    engine::Ref<engine::GameObject> noInternetPanel;
    // The connectivity last acted on.
    bool internetAvailable = true;

    void awake() override;
    void update() override;

    BOOST_DESCRIBE_CLASS(PersistentCanvas, (Singleton<PersistentCanvas>), (noInternetPanel, internetAvailable), (), ())
};

}  // namespace game
