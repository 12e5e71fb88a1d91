/*
 * Builds mission event names and sends them to two analytics channels. Both SendEvent forms end in
 * LogEvent, which finds the analytics module anew on each call, trims the name and hands it to the
 * SDK first, then to the engine's channel. Errors take the same path, as plain event names.
 */
#include "game/services/FireBaseEventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kits/analytics/AnalyticsModule.h"

#include <exception>

namespace game {
namespace {

std::string trimmed(const std::string& s) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    // Text that is empty or all white space ends here, so the search from the back is sure to find
    // a character.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

const char* suffixOf(int eventIndex) {
    switch (eventIndex) {
        case 1: return "_started";
        case 2: return "_completed";
        case 3: return "_failed";
        default: return nullptr;
    }
}

}  // namespace

void FireBaseEventManager::SendEvent(int _eventIndex, int value) {
    // Stored before sending because the other overload reads it. SendEvent(1, 7) sends
    // "Level_7_started", and a later SendEvent(2) sends "Level_7_completed".
    variable = value;
    SendEvent(_eventIndex);
}

void FireBaseEventManager::SendEvent(int _eventIndex) {
    const char* suffix = suffixOf(_eventIndex);
    LogEvent(suffix ? MergeString("Level_", variable, suffix) : std::string());
}

void FireBaseEventManager::LogEvent(const std::string& _eventName) {
    auto* analytics = engine::Engine::current().module<kits::analytics::AnalyticsModule>();
    if (!analytics) {
        // Logged once per manager, so that a run without analytics does not fill the log.
        if (!missingAnalyticsLogged_) engine::logError("LogEvent: analytics is not running; events are not sent");
        missingAnalyticsLogged_ = true;
        return;
    }
    const std::string name = trimmed(_eventName);
    try {
        analytics->sdk().logEvent(name);
    } catch (const std::exception& e) {
        engine::logError("LogEvent {}", e.what());
    }
    try {
        analytics->engineChannel().customEvent(name);
    } catch (const std::exception& e) {
        engine::logError("LogEvent engine analytics {}", e.what());
    }
}

void FireBaseEventManager::SendError(const std::string& error) { LogEvent(error); }

std::string FireBaseEventManager::MergeString(const std::string& s1, int num, const std::string& s2) {
    return s1 + std::to_string(num) + s2;
}

}  // namespace game
