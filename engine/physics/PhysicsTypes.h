#pragma once

namespace engine {

// Registers the physics components for content and reflection.
void registerPhysicsTypes();

}  // namespace engine
