#pragma once

namespace game {

void registerRefuelTypes();

}  // namespace game
