/*
 * Keeps one shared hook set; a reset empties it in place.
 */
#include "kits/fps/FpsHooks.h"

namespace kits::fps {

FpsHooks& FpsHooks::current() {
    static FpsHooks hooks;
    return hooks;
}

void FpsHooks::reset() { current() = FpsHooks{}; }

}  // namespace kits::fps
