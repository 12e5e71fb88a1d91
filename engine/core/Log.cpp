#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>
#include <optional>

namespace engine {
namespace {

// Lines kept for the automation console and captures; old ones fall off the front.
constexpr std::size_t kHistoryLimit = 200000;
// A line that repeats is written this many times in a row; the repeats after those are counted and
// reported in one line when another line comes, and at least every kFoldReportEvery while it keeps
// coming.
constexpr std::size_t kWrittenRepeats = 10;
constexpr std::size_t kFoldReportEvery = 600;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> history;
    std::size_t firstMark = 0;
    LogLevel minimum = LogLevel::Info;
    bool standardError = true;
    std::shared_ptr<spdlog::logger> logger;
    std::optional<LogLine> last;
    std::size_t written = 0;  // times `last` was written in a row
    std::size_t repeats = 0;  // times it came again after that

    LogState() {
        logger = spdlog::stderr_color_mt("kickstand");
        logger->set_pattern("[%l] %v");
        logger->set_level(spdlog::level::trace);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

namespace {

// Called with the state locked.
void append(LogState& s, LogLevel level, std::string_view text) {
    s.history.push_back({level, std::string(text)});
    if (s.history.size() > kHistoryLimit) {
        s.history.pop_front();
        ++s.firstMark;
    }
    if (s.standardError && level >= s.minimum) s.logger->log(toSpd(level), "{}", text);
}

void reportRepeats(LogState& s) {
    if (s.repeats == 0) return;
    append(s, s.last->level, fmt::format("\u2026 repeated {} {}", s.repeats, s.repeats == 1 ? "time" : "times"));
    s.repeats = 0;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    const bool again = s.last && s.last->level == level && s.last->text == text;
    if (again && s.written >= kWrittenRepeats) {
        if (++s.repeats == kFoldReportEvery) reportRepeats(s);
        return;
    }
    reportRepeats(s);
    append(s, level, text);
    if (again) {
        ++s.written;
        return;
    }
    s.last = LogLine{level, std::string(text)};
    s.written = 1;
}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minimum = level;
}

LogLevel Log::minimumLevel() { return state().minimum; }

void Log::setStandardError(bool on) {
    std::lock_guard lock(state().mutex);
    state().standardError = on;
}

bool Log::parseLevel(std::string_view name, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == logLevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

// A mark ends a run of repeats, so the lines since it always show a repeated line once.
std::size_t Log::nextMark() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    reportRepeats(s);
    s.last.reset();
    return s.firstMark + s.history.size();
}

// A read reports the repeats counted so far, so a reader never misses a repeated line.
std::vector<LogLine> Log::linesSince(std::size_t mark) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    reportRepeats(s);
    std::size_t from = mark < s.firstMark ? 0 : mark - s.firstMark;
    std::vector<LogLine> out;
    for (std::size_t i = from; i < s.history.size(); ++i) out.push_back(s.history[i]);
    return out;
}

}  // namespace engine
