#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {

class GameObject;

// Read and write access to the opacity of something on screen (a canvas group, an image, a
// text). The interface toolkit installs the finder that picks an object's channel, so fades and
// panel animations need not know its component types.
struct AlphaChannel {
    // The component the channel belongs to; a fade ends with it.
    Ref<Object> owner;
    std::function<float()> get;
    std::function<void(float)> set;

    explicit operator bool() const { return owner && get && set; }

    using Finder = std::function<AlphaChannel(GameObject&)>;
    static void setFinder(Finder finder);
    // The object's channel, or an empty one when it has none (or no finder is installed).
    static AlphaChannel find(GameObject& object);
};

}  // namespace engine
