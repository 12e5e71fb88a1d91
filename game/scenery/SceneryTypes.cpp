/*
 * Adds the scenery components to the engine's single type registry, one line per class. Content
 * refers to these classes by name, so a new component needs its header included and its own line
 * here, and renaming a class changes the name that content must use.
 */
#include "game/scenery/SceneryTypes.h"

#include "engine/content/Reflect.h"
#include "game/scenery/AnimationStateController.h"
#include "game/scenery/Animatedwater.h"
#include "game/scenery/DrawGizmos.h"
#include "game/scenery/GameTest.h"
#include "game/scenery/LightningSetting.h"
#include "game/scenery/LightningSettings.h"
#include "game/scenery/MoveWithTween.h"
#include "game/scenery/MovementBetweenTwoPoints.h"
#include "game/scenery/PointSets.h"
#include "game/scenery/Rotation.h"
#include "game/scenery/Rotator.h"
#include "game/scenery/SetRandomPosition.h"
#include "game/scenery/SmoothBlend.h"
#include "game/scenery/SmoothBlends.h"
#include "game/scenery/SmoothFollow.h"
#include "game/scenery/WonderNod.h"
#include "game/scenery/animatedwater.h"
#include "game/scenery/scattering.h"

namespace game {

void registerSceneryTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, LightningSetting);
    KS_REGISTER(r, LightningSettings);
    KS_REGISTER(r, Animatedwater);
    // This name differs from the one above only in case, so lookups have to be case-sensitive to
    // tell the two apart. Subclasses that add nothing, such as this one, still get their own line.
    KS_REGISTER(r, animatedwater);
    KS_REGISTER(r, MoveWithTween);
    KS_REGISTER(r, MovementBetweenTwoPoints);
    KS_REGISTER(r, Rotator);
    KS_REGISTER(r, Rotation);
    KS_REGISTER(r, SmoothBlend);
    KS_REGISTER(r, SmoothBlends);
    KS_REGISTER(r, SmoothFollow);
    KS_REGISTER(r, SetRandomPosition);
    KS_REGISTER(r, scattering);
    KS_REGISTER(r, PointSets);
    KS_REGISTER(r, DrawGizmos);
    KS_REGISTER(r, WonderNod);
    KS_REGISTER(r, AnimationStateController);
    KS_REGISTER(r, GameTest);
}

}  // namespace game
