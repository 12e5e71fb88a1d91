/*
 * Turns clips into backend voices and keeps its own clock for them. play() fills the single main
 * voice and playOneShot() appends others; both take an id from the module and go through
 * startVoice(). After that advance() moves the positions, ends the voices that ran out and sends
 * the rest a fresh mix from mixOf(), so a changed volume, pitch or place is heard at the next
 * advance(). A voice's end is judged from the position and clip length here, not asked of the
 * backend.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

AudioModule* AudioSource::module() {
    AudioModule* m = AudioModule::find();
    if (!m && !warnedNoModule_) {
        AudioModule::require(*this);
        warnedNoModule_ = true;
    }
    return m;
}

void AudioSource::onEnable() {
    AudioModule* m = module();
    if (!m) return;
    m->add(*this);
    // Testing the clip first keeps a source without one from logging play()'s error when it is
    // enabled.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    if (AudioModule* m = AudioModule::find()) {
        silence(*m);
        m->remove(*this);
    }
    paused_ = false;
}

// The checks come before the running voice is stopped, so a play() that fails leaves the earlier
// clip sounding.
void AudioSource::play() {
    AudioModule* m = module();
    if (!m) return;
    if (!isActiveAndEnabled()) {
        logWarning("{} cannot play: the source is disabled or its object inactive", describe());
        return;
    }
    auto c = clip.lock();
    if (!c || c->destroyed()) {
        if (!warnedNoClip_) logError("{} has no clip to play", describe());
        warnedNoClip_ = true;
        return;
    }
    if (main_) m->backend().stop(main_->id);
    // One flag holds the whole source, so this also releases one-shots that were paused.
    paused_ = false;
    main_ = Voice{m->newVoice(), c, 0.0f, 1.0f};
    startVoice(*m, *main_, loop);
    m->record(*this, c->name, "play");
}

void AudioSource::playOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    AudioModule* m = module();
    if (!m) return;
    auto c = oneShot.lock();
    if (!c || c->destroyed()) {
        logError("{} was asked to play a one-shot without a clip", describe());
        return;
    }
    if (!isActiveAndEnabled()) {
        logWarning("{} cannot play {}: the source is disabled or its object inactive", describe(), c->name);
        return;
    }
    // paused_ is left alone: a one-shot added to a paused source starts held and is heard after
    // unPause().
    oneShots_.push_back(Voice{m->newVoice(), c, 0.0f, volumeScale});
    startVoice(*m, oneShots_.back(), false);
    m->record(*this, c->name, "oneshot");
}

void AudioSource::startVoice(AudioModule& m, const Voice& v, bool loops) {
    m.add(*this);
    m.backend().start(v.id, *v.clip, v.position, mixOf(v, loops, m));
}

void AudioSource::stop() {
    AudioModule* m = AudioModule::find();
    if (!m || (!main_ && oneShots_.empty())) return;
    // Copied before silence() drops the voices and their hold on the clips.
    const std::string stopped = main_ ? main_->clip->name : oneShots_.front().clip->name;
    silence(*m);
    paused_ = false;
    m->record(*this, stopped, "stop");
}

void AudioSource::silence(AudioModule& m) {
    if (main_) m.backend().stop(main_->id);
    for (const Voice& v : oneShots_) m.backend().stop(v.id);
    main_.reset();
    oneShots_.clear();
}

void AudioSource::pause() { paused_ = true; }

void AudioSource::unPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

float AudioSource::time() const { return main_ ? main_->position : 0.0f; }

int AudioSource::voiceCount() const { return static_cast<int>(oneShots_.size()) + (main_ ? 1 : 0); }

// Negative pitch counts as 0, so a voice can stand still but not run backwards. For a 2 s clip at
// 1.9 s, dt 0.2 and pitch 1.5 give 2.2 s: a loop goes on at 0.2 s, any other voice ends. fmod also
// covers a step longer than several rounds of a short loop.
bool AudioSource::step(Voice& v, float dt, bool loops) const {
    const float length = v.clip->length();
    if (length <= 0.0f) return false;
    v.position += dt * std::max(pitch, 0.0f);
    if (v.position < length) return true;
    if (!loops) return false;
    v.position = std::fmod(v.position, length);
    return true;
}

void AudioSource::advance(float dt, AudioModule& m) {
    // Zero time instead of an early return: held voices still get their mix below, which is how
    // the backend learns of the pause.
    const float held = paused_ ? 0.0f : dt;
    if (main_ && !step(*main_, held, loop)) {
        m.backend().stop(main_->id);
        main_.reset();
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        if (step(v, held, false)) return false;
        m.backend().stop(v.id);
        return true;
    });
    if (main_) m.backend().update(main_->id, mixOf(*main_, loop, m));
    for (const Voice& v : oneShots_) m.backend().update(v.id, mixOf(v, false, m));
}

VoiceMix AudioSource::mixOf(const Voice& v, bool loops, const AudioModule& m) const {
    GainInputs in;
    in.volume = volume;
    in.volumeScale = v.volumeScale;
    in.mute = mute;
    in.mixerGain = mixerGain();
    in.listenerVolume = m.listenerVolume();
    in.spatialBlend = spatialBlend;
    in.rolloffMode = rolloffMode;
    in.minDistance = minDistance;
    in.maxDistance = maxDistance;
    VoiceMix mix;
    if (const AudioListener* l = m.listener()) {
        const glm::vec3 offset = transform().position() - l->transform().position();
        in.distance = glm::length(offset);
        // The offset is turned into the listener's space and shrunk by the blend, so at 0 the
        // voice sits on the listener and does not pan. With an unrotated listener, a source 10
        // units along x and a blend of 0.5 give x = 5, while in.distance stays 10.
        mix.position = glm::inverse(l->transform().rotation()) * offset * std::clamp(spatialBlend, 0.0f, 1.0f);
    }
    mix.gain = AudioGain::effective(in);
    mix.pitch = std::max(pitch, 0.0f);
    mix.loop = loops;
    mix.paused = paused_ || m.paused();
    return mix;
}

float AudioSource::effectiveGain() const {
    const AudioModule* m = AudioModule::find();
    if (!m) return 0.0f;
    // An empty voice will do, with a scale of 1 and no clip, because mixOf() does not touch the
    // clip.
    return mixOf(Voice{}, false, *m).gain;
}

float AudioSource::mixerGain() const {
    if (outputMixerGroup.empty()) return 1.0f;
    if (routeName_ != outputMixerGroup) resolveRoute();
    const AudioMixer* mixer = routeMixer_.get();
    return mixer ? mixer->groupGain(routeGroup_) : 1.0f;
}

void AudioSource::resolveRoute() const {
    // Noted before the lookup, so a route that fails is logged once and not retried until
    // outputMixerGroup changes. routeMixer_ then stays null and mixerGain() gives 1.
    routeName_ = outputMixerGroup;
    routeMixer_.reset();
    // Only the first slash splits: "Music/Drums/Low" is group "Drums/Low" of mixer "Music".
    // Without a slash the group name is empty.
    const auto slash = outputMixerGroup.find('/');
    const std::string mixerName = outputMixerGroup.substr(0, slash);
    routeGroup_ = slash == std::string::npos ? std::string() : outputMixerGroup.substr(slash + 1);
    auto mixer = Ref<AudioMixer>(Resources::loadAsset<AudioMixer>(mixerName));
    if (!mixer) {
        logError("{} plays unrouted: there is no audio mixer \"{}\"", describe(), mixerName);
        return;
    }
    if (!mixer->hasGroup(routeGroup_)) {
        logError("{} plays unrouted: audio mixer \"{}\" has no group \"{}\"", describe(), mixerName, routeGroup_);
        return;
    }
    routeMixer_ = mixer;
}

}  // namespace engine
