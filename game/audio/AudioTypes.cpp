/*
 * Adds the game's two sound components to the shared type registry, one line per class.
 */
#include "game/audio/AudioTypes.h"

#include "engine/content/Reflect.h"
#include "game/audio/AudioPause.h"
#include "game/audio/SoundManager.h"

namespace game {

void registerGameAudioTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, SoundManager);
    KS_REGISTER(r, AudioPause);
}

}  // namespace game
