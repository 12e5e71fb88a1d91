/*
 * Adds the kit's component classes to the engine's shared type registry in one call. The engine
 * headers complete classes that the component headers only forward-declare, such as AudioSource
 * and RectTransform.
 */
#include "kits/fps/FpsTypes.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsDesktopControls.h"
#include "kits/fps/FpsFood.h"
#include "kits/fps/FpsHeadBob.h"
#include "kits/fps/FpsHud.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsTouchControls.h"
#include "kits/fps/FpsTouchStick.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

namespace kits::fps {

// A new component needs its header included above and a line here. The class name is passed
// unqualified, which works because the function sits in the kit's namespace.
void registerFpsTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, FpsPlayer);
    KS_REGISTER(r, FpsController);
    KS_REGISTER(r, FpsLook);
    KS_REGISTER(r, FpsHeadBob);
    KS_REGISTER(r, FpsHud);
    KS_REGISTER(r, FpsUse);
    KS_REGISTER(r, FpsFood);
    KS_REGISTER(r, FpsWeapon);
    KS_REGISTER(r, FpsWeapons);
    KS_REGISTER(r, FpsProjectile);
    KS_REGISTER(r, FpsDesktopControls);
    KS_REGISTER(r, FpsTouchStick);
    KS_REGISTER(r, FpsTouchControls);
}

}  // namespace kits::fps
