#pragma once
#include "game/core/PickableItem.h"
#include "game/core/ReferenceManager.h"

#include <boost/describe/class.hpp>

namespace game {

// A world object the player can pick up on foot (tagged "Usable", with a collider and a body).
// Picking it up shows the hand-held model of its index under ReferenceManager.PickUpObjects,
// hands it the amount this object holds and takes this object out of the world.
class Pickable : public PickableItem {
public:
    // What it holds, litres for cans.
    float quantity = 100.0f;
    bool removeOnUse = true;

    void start() override;

    void PickUpItem();
    void RemovePickup();
    void RemoveFromDropList();

private:
    engine::Ref<ReferenceManager> referenceManager;

public:
    BOOST_DESCRIBE_CLASS(Pickable, (PickableItem), (quantity, removeOnUse, PickUpItem, RemovePickup, RemoveFromDropList),
                         (), ())
};

}  // namespace game
