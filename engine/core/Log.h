#pragma once
#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine log: lines go to standard error (from the minimum level on) and to every capture.
// The game's log texts are part of its behaviour, so tests and the automation console read them back.
class Log {
public:
    static void write(LogLevel level, std::string_view text);
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    // Off: lines are kept for the console and captures only (the fuzzers, which try millions).
    static void setStandardError(bool on);
    static bool parseLevel(std::string_view name, LogLevel& out);

    // Every line since start-up gets a number; the automation console asks for lines since a mark.
    // A repeated line is kept ten times in a row, then counted ("… repeated 600 times"); a mark ends it.
    static std::size_t nextMark();
    static std::vector<LogLine> linesSince(std::size_t mark);
};

template <class... A>
void logDebug(fmt::format_string<A...> f, A&&... a) { Log::write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void logInfo(fmt::format_string<A...> f, A&&... a) { Log::write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void logWarning(fmt::format_string<A...> f, A&&... a) { Log::write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void logError(fmt::format_string<A...> f, A&&... a) { Log::write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace engine
