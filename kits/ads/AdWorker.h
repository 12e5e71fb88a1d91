#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace kits::ads {

// The network's own thread: it runs each task once its delay of real time has passed, as a real
// network answers from its own threads. Tasks still waiting when it is destroyed are dropped.
class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void after(double seconds, std::function<void()> task);
    std::thread::id threadId() const { return thread_.get_id(); }

private:
    using Clock = std::chrono::steady_clock;

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kits::ads
