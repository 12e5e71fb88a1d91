#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kits::analytics {

// What one analytics channel was sent: kept in memory in order, written to the engine log, and
// appended to the events file as one JSON object a line when a file is configured.
class EventRecorder {
public:
    EventRecorder(std::string channel, std::filesystem::path eventsFile);

    void record(const std::string& name);
    const std::vector<std::string>& events() const { return events_; }

private:
    void appendToFile(const std::string& name);

    std::string channel_;
    std::filesystem::path eventsFile_;
    std::vector<std::string> events_;
    bool fileFailed_ = false;
};

}  // namespace kits::analytics
