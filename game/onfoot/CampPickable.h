#pragma once
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Routine.h"
#include "game/core/PickableItem.h"
#include "game/core/ReferenceManager.h"

#include <boost/describe/class.hpp>

namespace game {

// A tent in the world (tagged "Usable"). Blend shape 0 of its own mesh is how packed it is: 100
// packed, 0 or less set up. Packed, the use action picks it up; while the build control is held it
// unfolds; set up, the use action sleeps in it with game time stopped. Once set up it tells the
// mission script ("BuildCampComplete").
class CampPickable : public PickableItem {
public:
    bool removeOnUse = true;
    // Shown while the player sleeps in the camp.
    engine::Ref<engine::GameObject> CampCam;
    engine::Ref<engine::SkinnedMeshRenderer> _meshRenderer;

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

    void PickUpItem();
    // One more unfold sequence on this camp.
    void OpenCamp();
    void OpenCampToSleep();
    void RemovePickup();
    void BuildCampComplete();
    engine::Routine SleepingTime();

    // The packed amount the next unfold step writes; shared by every sequence, it only falls.
    float packedTarget() const { return blendSpeed; }
    // Blend shape 0; a camp without one counts as set up.
    float packedAmount() const;

private:
    void takeRenderer();
    bool buildControlHeld() const;
    void setPacked(float amount);
    void pickUp();
    void sleep();
    engine::Routine unfold();

    engine::Ref<ReferenceManager> referenceManager;
    float blendSpeed = 100.0f;
    bool reportedNoShape_ = false;

public:
    BOOST_DESCRIBE_CLASS(CampPickable, (PickableItem),
                         (removeOnUse, CampCam, _meshRenderer, PickUpItem, OpenCamp, OpenCampToSleep, RemovePickup,
                          BuildCampComplete),
                         (), ())
};

}  // namespace game
