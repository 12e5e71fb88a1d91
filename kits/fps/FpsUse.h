#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <boost/describe/class.hpp>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace kits::fps {

class FpsHud;

// The use action, on the player's camera: every frame a ray from the camera looks up to `reach`
// metres ahead. While it rests on an object tagged "Usable" the HUD shows the use button, the
// usable crosshair and the info text the game gives. Pressing and releasing the use control on
// the same collider sends "PickUpItem" (with the player's object) and then "ActivateObject" up
// the hierarchy of the collider hit, needing no receiver, and then the game's use hook.
class FpsUse : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<FpsHud> hud;
    float reach = 2.5f;
    int useMask = engine::Physics::kDefaultRaycastLayers;

    // ---- entry points ----
    void UsePress();
    void UseRelease();
    // Press and release at once.
    void Use();

    // The "Usable" object under the ray (the collider's object), or empty.
    engine::Ref<engine::GameObject> aimed() const { return aimed_; }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    void aim();
    void setAimed(const engine::Ref<engine::Collider>& collider);
    void activate(engine::GameObject& target);

    engine::Ref<engine::Collider> aimedCollider_;
    engine::Ref<engine::GameObject> aimed_;
    engine::Ref<engine::Collider> pressed_;
    bool aiming_ = false;
    bool pressing_ = false;

public:
    BOOST_DESCRIBE_CLASS(FpsUse, (engine::Behaviour), (playerObj, hud, reach, useMask, UsePress, UseRelease, Use), (), ())
};

}  // namespace kits::fps
