#pragma once
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class AsyncOperation;

// Reads and parses a scene file on a worker thread, reporting progress up to 0.9. A text that is
// the one already known (the scene built before from the same file) is not parsed again.
class SceneFileReader {
public:
    struct Read {
        // Null when the file could not be read or is not valid JSON (logged).
        std::shared_ptr<const std::string> text;
        // The text parsed; null when it is the known text.
        std::unique_ptr<nlohmann::json> doc;
    };

    SceneFileReader(std::string file, std::shared_ptr<AsyncOperation> operation, std::shared_ptr<const std::string> known);
    ~SceneFileReader();
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;

    bool finished() const { return finished_.load(); }
    // Waits for the worker when it is still reading.
    Read take();

    // The same reading, on the calling thread.
    static Read read(const std::string& file, const std::shared_ptr<const std::string>& known,
                     AsyncOperation* progress = nullptr);
    // The text parsed, or nullptr when it is not valid JSON (logged, naming the file).
    static std::unique_ptr<nlohmann::json> parse(const std::string& text, const std::string& file);

private:
    std::string file_;
    std::shared_ptr<AsyncOperation> operation_;
    std::shared_ptr<const std::string> known_;
    Read read_;
    std::atomic<bool> finished_{false};
    std::thread worker_;
};

}  // namespace engine
