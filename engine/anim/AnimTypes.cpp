/*
 * Registers the animation component classes with the shared type registry and limits the particle
 * count that content may ask for.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/CutScene.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RiseAndFade.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/anim/UIAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/FieldLimits.h"
#include "engine/content/Reflect.h"
#include "engine/render/Camera.h"

namespace engine {

// A new animation component needs its own line here to become known through this call. The limit
// names its class and field as strings, so renaming either in code means changing them here too.
void registerAnimTypes() {
    auto& r = TypeRegistry::instance();
    KS_REGISTER(r, AnimationEvent);
    KS_REGISTER(r, Animator);
    KS_REGISTER(r, ClipAnimation);
    KS_REGISTER(r, CutScene);
    KS_REGISTER(r, ParticleSystem);
    KS_REGISTER(r, RiseAndFade);
    KS_REGISTER(r, SkinnedMeshRenderer);
    KS_REGISTER(r, UIAnimation);
    // Every particle is kept in memory: a count or a rate past these only stalls the frame.
    FieldLimits::instance().add("ParticleSystem", "maxParticles", {0.0, 1e5});
}

}  // namespace engine
