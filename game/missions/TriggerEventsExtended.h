#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Relays entries and exits of colliders with one tag, and fires a stay event when something has
// stayed inside for `timeForWait` seconds. One check `timeIntervalToStartAgian` seconds into the
// first stay drops the pending stay call if the trigger is empty by then and allows one more, so a
// long stay fires the stay event twice in the component's life and a short one never.
class TriggerEventsExtended : public engine::Behaviour {
public:
    engine::EventList TriggerEnterEvent;
    engine::EventList TriggerExitEvent;
    engine::EventList EventCallOnStayTime;
    bool triggerEnter = true;
    std::string tagToTest = "Player";
    float timeForWait = 10.0f;
    float timeIntervalToStartAgian = 3.0f;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void CheckForInterval();
    void callStayMethod();

private:
    bool isTriggerStay = false;
    bool canIntervalCalled = true;
    bool canMethodScadual = true;

public:
    BOOST_DESCRIBE_CLASS(TriggerEventsExtended, (engine::Behaviour),
                         (TriggerEnterEvent, TriggerExitEvent, EventCallOnStayTime, triggerEnter, tagToTest,
                          timeForWait, timeIntervalToStartAgian, CheckForInterval, callStayMethod),
                         (), ())
};

}  // namespace game
