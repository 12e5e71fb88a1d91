#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace kits::ads {

// Calls handed from the network's own thread to the game's main thread, run at the end of the
// next frame in the order they were posted.
class MainThreadQueue {
public:
    // Any thread.
    void post(std::function<void()> call);
    // Main thread only; calls posted while draining wait for the next drain.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> calls_;
};

}  // namespace kits::ads
