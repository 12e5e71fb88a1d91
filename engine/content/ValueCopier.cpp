/*
 * Looks objects up by address among the recorded pairs, so copied references land inside the copy.
 */
#include "engine/content/ValueCopier.h"

#include "engine/core/GameObject.h"

namespace engine {

Ref<GameObject> ValueCopier::object(const GameObject& original) const {
    auto it = counterparts_.find(&original);
    return refOf(it == counterparts_.end() ? const_cast<GameObject*>(&original) : it->second);
}

}  // namespace engine
