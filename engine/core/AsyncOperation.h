#pragma once
#include <atomic>

namespace engine {

// An asynchronous scene load: progress climbs to 0.9 while the file is read and parsed off the
// main thread, and reaches 1 with isDone once the scene is created on the main thread.
class AsyncOperation {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }

private:
    friend class Engine;
    friend class SceneFileReader;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
};

}  // namespace engine
