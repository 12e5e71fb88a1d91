/*
 * Feeds the player component found through the given object. Refused food stays in the world, and
 * the hook runs before destruction is requested.
 */
#include "kits/fps/FpsFood.h"

#include "engine/core/GameObject.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsPlayer.h"

namespace kits::fps {

void FpsFood::PickUpItem(engine::Ref<engine::GameObject> player) {
    auto eater = player ? player->getComponentInChildren<FpsPlayer>() : engine::Ref<FpsPlayer>{};
    if (!eater || !eater->Eat(hungerAmount, healAmount)) return;
    if (!removeOnUse) return;
    if (auto& hook = FpsHooks::current().consumablePicked) hook();
    engine::Object::destroy(gameObjectRef());
}

}  // namespace kits::fps
