/*
 * Holds one process-wide finder behind find; setFinder replaces it.
 */
#include "engine/anim/AlphaChannel.h"

namespace engine {
namespace {

// Created on first use, so even a call during static initialisation finds it constructed.
AlphaChannel::Finder& finder() {
    static AlphaChannel::Finder f;
    return f;
}

}  // namespace

void AlphaChannel::setFinder(Finder f) { finder() = std::move(f); }

AlphaChannel AlphaChannel::find(GameObject& object) {
    if (!finder()) return {};
    return finder()(object);
}

}  // namespace engine
