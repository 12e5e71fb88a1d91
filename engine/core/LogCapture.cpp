/*
 * Marks a place in the shared engine log and reads back what has been kept since. The object
 * stores only that mark: each query asks the log again through lines(), so it sees lines written
 * up to the call, and several captures can overlap without disturbing each other's marks.
 */
#include "engine/core/LogCapture.h"

#include <string>

namespace engine {

LogCapture::LogCapture() : start_(Log::nextMark()) {}
LogCapture::~LogCapture() = default;

std::vector<LogLine> LogCapture::lines() const { return Log::linesSince(start_); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts kept lines, so a folded repeat report adds one whatever number it carries.
int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines()) n += l.level == level ? 1 : 0;
    return n;
}

int LogCapture::occurrences(std::string_view fragment) const {
    static constexpr std::string_view kRepeated = "\u2026 repeated ";
    int n = 0;
    bool lastMatched = false;
    for (const auto& l : lines()) {
        if (lastMatched && l.text.starts_with(kRepeated)) {
            // Adds the folded number and leaves lastMatched set, since one run can yield several
            // reports: 700 equal lines are kept as 10 lines, then reports of 600 and 90, and 10 +
            // 600 + 90 gives 700 again.
            n += std::stoi(l.text.substr(kRepeated.size()));
            continue;
        }
        lastMatched = l.text.find(fragment) != std::string::npos;
        n += lastMatched ? 1 : 0;
    }
    return n;
}

void LogCapture::clear() { start_ = Log::nextMark(); }

}  // namespace engine
