/*
 * Setters that keep the fill amount in range and remember a sprite name that failed to load.
 */
#include "engine/ui/Image.h"

#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is caught first because clamp would pass it through.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

bool Image::loadSprite(const std::string& name) {
    sprite = Resources::loadAsset<Sprite>(name);
    // A successful load clears the name, which ends showsNothing().
    missingSprite_ = sprite ? std::string() : name;
    return static_cast<bool>(sprite);
}

}  // namespace engine
