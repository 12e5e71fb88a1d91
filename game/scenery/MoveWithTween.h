#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>

namespace game {

// A banner that shows for a moment, then flies to its end mark while it fades out, and switches
// itself off; it goes back to its start mark when switched off, ready to play again.
class MoveWithTween : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> initialTransform;
    engine::Ref<engine::RectTransform> endObjTransform;

    void onEnable() override;
    void onDisable() override;
    void DestroyIT();

private:
    engine::Routine flyAway();

    engine::RoutineHandle flight_;

public:
    BOOST_DESCRIBE_CLASS(MoveWithTween, (engine::Behaviour), (initialTransform, endObjTransform, DestroyIT), (), ())
};

}  // namespace game
