#include "game/onfoot/BloodReactivator.h"

#include "engine/core/GameObject.h"

#include <vector>

namespace game {
namespace {

void collect(engine::Transform& node, std::vector<engine::GameObject*>& out) {
    out.push_back(&node.gameObject());
    for (engine::Transform* child : node.children()) collect(*child, out);
}

}  // namespace

// Switching an effect off and on restarts it. The objects are listed first, so what their
// activation does cannot change the walk.
void BloodReactivator::PlayBlood() {
    std::vector<engine::GameObject*> objects;
    collect(transform(), objects);
    for (engine::GameObject* object : objects) {
        object->setActive(false);
        object->setActive(true);
    }
}

}  // namespace game
