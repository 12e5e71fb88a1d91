/*
 * Turns trigger contacts into event lists, with delayed calls and three flags deciding when the
 * stay event fires.
 */
#include "game/missions/TriggerEventsExtended.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void TriggerEventsExtended::onTriggerEnter(engine::Collider& other) {
    if (triggerEnter && other.gameObject().compareTag(tagToTest)) TriggerEnterEvent.invoke();
}

void TriggerEventsExtended::onTriggerStay(engine::Collider&) {
    isTriggerStay = true;
    // With the default times and a stay from 0 s, the first stay call is due at 10 s; the check at
    // 3 s re-arms the flag, so a second follows at about 13 s.
    if (canIntervalCalled) {
        canIntervalCalled = false;
        invoke("CheckForInterval", timeIntervalToStartAgian);
    }
    if (canMethodScadual) {
        canMethodScadual = false;
        invoke("callStayMethod", timeForWait);
    }
}

void TriggerEventsExtended::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(tagToTest)) return;
    isTriggerStay = false;
    TriggerExitEvent.invoke();
}

void TriggerEventsExtended::CheckForInterval() {
    if (!isTriggerStay) cancelInvoke("callStayMethod");
    canMethodScadual = true;
}

void TriggerEventsExtended::callStayMethod() {
    if (isTriggerStay) EventCallOnStayTime.invoke();
}

}  // namespace game
