/*
 * Ties the audio sources and listeners of a running engine to one sound output, picked when the
 * module is made. Components add and remove themselves, and the module holds plain pointers to
 * them without owning them, so each must be removed before it is destroyed. Once a frame
 * endOfFrame passes the elapsed time to every source, along with the module itself.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>

namespace engine {
namespace {

// Never returns null, which is why backend() can dereference without a check. Silent returns
// before OpenAlBackend::open, so no device is tried.
std::unique_ptr<AudioBackend> makeBackend(AudioOutput output, const char* deviceName) {
    if (output == AudioOutput::Silent) return std::make_unique<SilentBackend>();
    if (auto device = OpenAlBackend::open(deviceName)) return device;
    logWarning("No sound device could be opened; the game runs without sound");
    return std::make_unique<SilentBackend>();
}

}  // namespace

AudioModule::AudioModule(AudioOutput output, const char* deviceName) : backend_(makeBackend(output, deviceName)) {
    Resources& res = Engine::current().resources();
    const auto dir = res.assetsDir() / "audio";
    // Recipes are made as they load only when they will be heard, so the first play costs no frame.
    const bool heard = backend_->playsSound();
    // The lambda copies dir and heard because it runs when a clip is asked for, after this
    // constructor's locals are gone.
    res.registerLoader(typeid(AudioClip), "audio clip", [dir, heard](const std::string& name) -> std::shared_ptr<Asset> {
        return AudioClipLoader::load(name, dir, heard);
    });
    res.registerLoader(typeid(AudioMixer), "audio mixer",
                       [dir](const std::string& name) -> std::shared_ptr<Asset> { return AudioMixer::load(name, dir); });
}

AudioModule::~AudioModule() = default;

AudioModule* AudioModule::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->module<AudioModule>() : nullptr;
}

AudioModule* AudioModule::require(const Component& c) {
    AudioModule* m = find();
    if (!m) logError("{} is silent: the engine has no audio module", c.describe());
    return m;
}

void AudioModule::add(AudioListener& l) {
    // Adding a listener twice has no effect. A second one is kept behind the first and takes over
    // when the first is removed.
    if (std::find(listeners_.begin(), listeners_.end(), &l) != listeners_.end()) return;
    if (!listeners_.empty())
        logWarning("{} is a second audio listener; the game is heard from {}", l.describe(), listeners_.front()->describe());
    listeners_.push_back(&l);
}

void AudioModule::remove(AudioListener& l) { std::erase(listeners_, &l); }

void AudioModule::add(AudioSource& s) {
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioModule::remove(AudioSource& s) { std::erase(sources_, &s); }

void AudioModule::record(const AudioSource& s, const std::string& clip, const char* kind) {
    // The path is copied as text, so the entry can still be read after the object is gone.
    log_.record({s.gameObject().path(), clip, kind});
}

std::optional<AudioSourceInfo> AudioModule::describe(const GameObject& object) {
    const auto source = object.getComponent<AudioSource>();
    if (!source) return std::nullopt;
    AudioSourceInfo info;
    if (const AudioClip* c = source->clip.get()) info.clip = c->name;
    info.playing = source->isPlaying();
    info.volume = source->volume;
    info.mute = source->mute;
    info.pitch = source->pitch;
    info.loop = source->loop;
    info.maxDistance = source->maxDistance;
    return info;
}

void AudioModule::endOfFrame() {
    // While paused the sources are still advanced, but by zero seconds.
    const float dt = paused_ ? 0.0f : Engine::current().clock().unscaledDeltaTime;
    // advance must not add or remove sources, since changing the vector would invalidate this
    // loop.
    for (AudioSource* s : sources_) s->advance(dt, *this);
}

}  // namespace engine
