#pragma once

namespace kits::ads {

// Makes the network's scene components known to content by their class names.
void registerAdsTypes();

}  // namespace kits::ads
