#pragma once

namespace game {

void registerBikeTypes();

}  // namespace game
