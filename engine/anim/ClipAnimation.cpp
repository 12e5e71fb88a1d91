#include "engine/anim/ClipAnimation.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times are sums of 1/60; a clip due to end "now" must not miss by a rounding error.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

const TransformClip* ClipAnimation::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// The index survives edits of the list; a clip removed while playing just stops.
const TransformClip* ClipAnimation::current() const {
    if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) return nullptr;
    return &clips[playing_];
}

void ClipAnimation::play(const std::string& name) {
    const std::string& wanted = name.empty() ? clip : name;
    const TransformClip* found = findClip(wanted);
    if (!found) {
        logError("{} has no clip \"{}\"", describe(), wanted);
        return;
    }
    playing_ = static_cast<int>(found - clips.data());
    time_ = 0.0f;
    found->sample(0.0f, transform());
}

void ClipAnimation::stop() { playing_ = -1; }

const std::string& ClipAnimation::playingClip() const {
    static const std::string none;
    const TransformClip* c = current();
    return c ? c->name : none;
}

void ClipAnimation::onEnable() {
    if (auto* m = AnimationModule::require(*this)) m->add(*this);
    if (playAutomatically && !clip.empty()) play(clip);
}

void ClipAnimation::onDisable() {
    playing_ = -1;
    if (auto* m = AnimationModule::find()) m->remove(*this);
}

void ClipAnimation::advance(float dt) {
    const TransformClip* c = current();
    if (!c) return;
    time_ += dt;
    c->sample(time_, transform());
    if (!c->loop && time_ + kTimeEpsilon >= c->length()) playing_ = -1;
}

}  // namespace engine
