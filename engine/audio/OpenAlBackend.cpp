/*
 * Plays each voice on an OpenAL source of its own, in one context that open() makes current and
 * the destructor closes. start() creates the source and attaches the clip's shared buffer from
 * bufferFor(), update() sends the new mix through apply() and acts on a change of pause, and
 * stop() deletes the source. A voice that could not start has no entry in voices_, so later calls
 * with its id do nothing.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(const char* deviceName) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(deviceName);
    if (!d->device) return nullptr;
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context || !alcMakeContextCurrent(d->context)) {
        // Device has no destructor of its own, so returning alone would leave the context and
        // device open.
        if (d->context) alcDestroyContext(d->context);
        alcCloseDevice(d->device);
        return nullptr;
    }
    // The module has already faded each voice with its distance.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(d)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. The context likewise has to stop being current before it is destroyed.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    if (alcGetCurrentContext() == device_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
}

// Converts and uploads a clip's samples on first use, then returns the same buffer for later
// voices of that clip. Buffers stay until the backend is destroyed.
unsigned OpenAlBackend::bufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.instanceId());
    if (it != buffers_.end()) return it->second;
    std::vector<ALshort> pcm(clip.samples().size());
    std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(), [](float s) {
        // Clamped first, because 2.0 would become 65534, which a 16-bit sample cannot hold; 0.5
        // becomes 16384.
        return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sampleRate());
    buffers_[clip.instanceId()] = buffer;
    return buffer;
}

void OpenAlBackend::apply(unsigned source, const VoiceMix& mix) {
    alSourcef(source, AL_GAIN, mix.gain);
    // The device needs a pitch above 0; at 0.01 a voice as good as stands still.
    alSourcef(source, AL_PITCH, std::max(mix.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -z; our forward is +z.
    alSource3f(source, AL_POSITION, mix.position.x, mix.position.y, -mix.position.z);
}

void OpenAlBackend::start(VoiceId id, const AudioClip& clip, float offset, const VoiceMix& mix) {
    if (clip.samples().empty()) return;
    // Clears any older error, so the check below judges alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedNoSource_) logWarning("The sound device has no free voice; some sounds are not heard");
        warnedNoSource_ = true;
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    // Positions arrive in the listener's own space, so the OpenAL listener needs no place or
    // direction.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // OpenAL caps a source's gain at 1 by default, which would flatten louder mixes.
    alSourcef(source, AL_MAX_GAIN, 10.0f);
    apply(source, mix);
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    // Paused only after playing: OpenAL ignores a pause on a source that was never played, and
    // update() resumes only one in the AL_PAUSED state.
    if (mix.paused) alSourcePause(source);
    voices_[id] = Voice{source, clip.name, offset, mix.paused};
}

void OpenAlBackend::update(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    apply(v.source, mix);
    if (mix.paused == v.paused) return;
    v.paused = mix.paused;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (mix.paused && state == AL_PLAYING) alSourcePause(v.source);
    // A voice that ran out while held is not started over.
    if (!mix.paused && state == AL_PAUSED) alSourcePlay(v.source);
}

void OpenAlBackend::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

std::optional<VoiceStatus> OpenAlBackend::status(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return std::nullopt;
    const Voice& v = it->second;
    VoiceStatus s;
    s.clip = v.clip;
    // The offset given to start(), not how far the voice has played since.
    s.offset = v.offset;
    ALint state = 0, looping = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcei(v.source, AL_LOOPING, &looping);
    alGetSourcef(v.source, AL_GAIN, &s.mix.gain);
    alGetSourcef(v.source, AL_PITCH, &s.mix.pitch);
    alGetSource3f(v.source, AL_POSITION, &s.mix.position.x, &s.mix.position.y, &s.mix.position.z);
    // Undoes the flip of z made in apply(), so callers get back the position they passed in.
    s.mix.position.z = -s.mix.position.z;
    s.mix.loop = looping == AL_TRUE;
    s.mix.paused = state == AL_PAUSED;
    s.playing = state == AL_PLAYING || state == AL_PAUSED;
    return s;
}

}  // namespace engine
