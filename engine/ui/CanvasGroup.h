#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace engine {

// Fades, locks or lets presses through a whole branch of the UI. Groups nest by multiplying their
// alpha; any group above that is not interactable or does not block raycasts wins.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the enabled groups on `t` and above it.
    static float alphaAt(const Transform& t);
    // False when an enabled group on `t` or above it is not interactable.
    static bool interactableAt(const Transform& t);

    BOOST_DESCRIBE_CLASS(CanvasGroup, (Behaviour), (alpha, interactable, blocksRaycasts), (), ())
};

}  // namespace engine
