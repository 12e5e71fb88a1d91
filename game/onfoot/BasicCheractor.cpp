#include "game/onfoot/BasicCheractor.h"

namespace game {

// A plain character takes no damage; each kind of character decides what a hit does.
void BasicCheractor::Take_Damage(glm::vec3, int, bool) {}

}  // namespace game
