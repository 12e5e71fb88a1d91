#pragma once

namespace engine {

// Registers every engine component class content may name (physics, interface, animation, sound,
// drawing). Repeated calls add nothing.
void registerEngineTypes();

}  // namespace engine
