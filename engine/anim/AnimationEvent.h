#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

namespace engine {

// A signal in the scene's own timeline: `time` seconds of game time after its object is switched
// on, it calls its event list once (starting a loop, ringing a bell), and again on the next
// activation.
class AnimationEvent : public Behaviour {
public:
    float time = 0.0f;
    EventList events;

    void onEnable() override;
    void onDisable() override;

private:
    Routine fireLater();

    RoutineHandle pending_;

public:
    BOOST_DESCRIBE_CLASS(AnimationEvent, (Behaviour), (time, events), (), ())
};

}  // namespace engine
