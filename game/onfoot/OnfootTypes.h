#pragma once

namespace game {

void registerOnfootTypes();

}  // namespace game
