#pragma once
#include "engine/core/Log.h"

#include <string_view>
#include <vector>

namespace engine {

// Collects the log lines written while it lives; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(LogLevel level) const;
    // How many times a line holding the fragment was written, its folded repeats included.
    int occurrences(std::string_view fragment) const;
    void clear();

private:
    std::size_t start_;
};

}  // namespace engine
