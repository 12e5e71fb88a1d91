#include "kits/analytics/EventRecorder.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kits::analytics {

EventRecorder::EventRecorder(std::string channel, std::filesystem::path eventsFile)
    : channel_(std::move(channel)), eventsFile_(std::move(eventsFile)) {}

void EventRecorder::record(const std::string& name) {
    events_.push_back(name);
    engine::logInfo("{} event \"{}\"", channel_, name);
    appendToFile(name);
}

void EventRecorder::appendToFile(const std::string& name) {
    if (eventsFile_.empty() || fileFailed_) return;
    std::ofstream out(eventsFile_, std::ios::app);
    const nlohmann::json line{{"channel", channel_}, {"event", name}};
    // A name that is not valid UTF-8 is written with replacement characters rather than dropped.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) return;
    // One line is enough: the events stay in memory and in the log.
    fileFailed_ = true;
    engine::logError("{} events cannot be written to {}", channel_, eventsFile_.string());
}

}  // namespace kits::analytics
