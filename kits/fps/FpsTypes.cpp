#include "kits/fps/FpsTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "kits/fps/FpsPlayer.h"

namespace kits::fps {

void registerFpsTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, FpsPlayer);
}

}  // namespace kits::fps
