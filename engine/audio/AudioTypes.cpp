/*
 * Enters the audio source and listener components in the shared type registry, one macro call for
 * each.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"

namespace engine {

void registerAudioTypes() {
    auto& r = TypeRegistry::instance();
    KS_REGISTER(r, AudioSource);
    KS_REGISTER(r, AudioListener);
}

}  // namespace engine
