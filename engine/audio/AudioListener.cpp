/*
 * Forwards the listener's global settings to the current engine's audio module, which stores them,
 * and keeps a listener registered there from when it is enabled until it is disabled. Without a
 * module, reads quietly answer full volume and not paused, while writes log an error and change
 * nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioModule* moduleFor(const char* what) {
    AudioModule* m = AudioModule::find();
    if (!m) logError("The listener's {} cannot be set: the engine has no audio module", what);
    return m;
}

}  // namespace

float AudioListener::volume() {
    const AudioModule* m = AudioModule::find();
    return m ? m->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
    if (AudioModule* m = moduleFor("volume")) m->setListenerVolume(volume);
}

bool AudioListener::pause() {
    const AudioModule* m = AudioModule::find();
    return m && m->paused();
}

void AudioListener::setPause(bool paused) {
    if (AudioModule* m = moduleFor("pause flag")) m->setPaused(paused);
}

void AudioListener::onEnable() {
    if (AudioModule* m = AudioModule::require(*this)) m->add(*this);
}

void AudioListener::onDisable() {
    if (AudioModule* m = AudioModule::find()) m->remove(*this);
}

}  // namespace engine
