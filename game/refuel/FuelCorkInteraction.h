#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// The fuel cork's lid: it eases about the vertical axis towards its open or its closed angle,
// whichever the scene says it is.
class FuelCorkInteraction : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> corkObj;
    float crokFinalOpenPos = 90.0f;
    float crokFinalClosePos = -12.0f;
    // Easing rate: the share of the way covered per second.
    float speed = 1.0f;
    bool isOpenfuelCork = false;
    glm::vec3 _currentRot{0.0f};

    void onEnable() override;
    void update() override;

    void PickUpItem();

    BOOST_DESCRIBE_CLASS(FuelCorkInteraction, (engine::Behaviour),
                         (corkObj, crokFinalOpenPos, crokFinalClosePos, speed, isOpenfuelCork, _currentRot, PickUpItem),
                         (), ())
};

}  // namespace game
