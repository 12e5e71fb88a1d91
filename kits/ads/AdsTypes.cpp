/*
 * Adds ConsentController to the engine's shared type registry when registerAdsTypes is called.
 */
#include "kits/ads/AdsTypes.h"

#include "engine/content/Reflect.h"
#include "kits/ads/ConsentController.h"

namespace kits::ads {

void registerAdsTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, ConsentController);
}

}  // namespace kits::ads
