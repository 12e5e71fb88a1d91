#include "game/onfoot/OnfootTypes.h"

#include "engine/content/Reflect.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/BasicCheractor.h"

namespace game {

void registerOnfootTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, BasicCheractor);
    KS_REGISTER(r, AnimalAI);
}

}  // namespace game
