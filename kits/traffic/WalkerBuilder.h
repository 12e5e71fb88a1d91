#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace kits::traffic {

class Walker;

// Makes a walker from primitives: a root at his feet with the Walker, his torso and head, and legs
// and arms that turn at hip and shoulder. `look` picks his clothes and skin. He has no collider:
// he keeps to the pavement and out of the bike's way.
class WalkerBuilder {
public:
    static engine::Ref<Walker> build(int look, engine::Transform* parent);
    static int lookCount();
};

}  // namespace kits::traffic
