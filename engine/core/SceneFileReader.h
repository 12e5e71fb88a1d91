#pragma once
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class AsyncOperation;

// Reads and parses a scene file on a worker thread, reporting progress up to 0.9.
class SceneFileReader {
public:
    SceneFileReader(std::string file, std::shared_ptr<AsyncOperation> operation);
    ~SceneFileReader();
    SceneFileReader(const SceneFileReader&) = delete;
    SceneFileReader& operator=(const SceneFileReader&) = delete;

    bool finished() const { return finished_.load(); }
    // The parsed document, or nullptr when reading or parsing failed (already logged).
    std::unique_ptr<nlohmann::json> take();

private:
    void run();

    std::string file_;
    std::shared_ptr<AsyncOperation> operation_;
    std::unique_ptr<nlohmann::json> doc_;
    std::atomic<bool> finished_{false};
    std::thread worker_;
};

}  // namespace engine
