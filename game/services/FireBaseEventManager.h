#pragma once
#include "game/core/Singleton.h"

#include <string>

namespace game {

// Sends the mission events "Level_<number>_started", "_completed" and "_failed" to both analytics
// channels: the analytics SDK and the engine's own service.
class FireBaseEventManager : public Singleton<FireBaseEventManager> {
public:
    // The mission number of the last started mission; the completed and failed events carry it.
    int variable = 0;
    std::string _tutorialLastEvent = "";

    // 1 started, 2 completed, 3 failed; any other index sends an empty name.
    void SendEvent(int _eventIndex, int value);
    void SendEvent(int _eventIndex);
    // Trimmed, then sent to each channel; a channel that fails is logged and the other still gets it.
    void LogEvent(const std::string& _eventName);
    void SendError(const std::string& error);
    std::string MergeString(const std::string& s1, int num, const std::string& s2);

private:
    bool missingAnalyticsLogged_ = false;

public:
    // SendEvent is overloaded, so it cannot be called by name; the game calls it from code only.
    BOOST_DESCRIBE_CLASS(FireBaseEventManager, (Singleton<FireBaseEventManager>),
                         (variable, _tutorialLastEvent, LogEvent, SendError, MergeString), (), ())
};

}  // namespace game
