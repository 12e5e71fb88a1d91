/*
 * Gathers the engine's component registrations behind one call, which runs the registration
 * function of each subsystem in turn.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void registerEngineTypes() {
    registerUiTypes();
    registerAudioTypes();
    registerAnimTypes();
    registerPhysicsTypes();
    registerRenderComponents();
}

}  // namespace engine
