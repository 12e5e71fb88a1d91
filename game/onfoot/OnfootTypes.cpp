#include "game/onfoot/OnfootTypes.h"

#include "engine/content/Reflect.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/BasicCheractor.h"
#include "game/onfoot/OnFootAutopilot.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapons.h"

namespace game {

void registerOnfootTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, BasicCheractor);
    KS_REGISTER(r, AnimalAI);
    KS_REGISTER(r, OnFootAutopilot);
}

}  // namespace game
