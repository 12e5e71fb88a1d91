/*
 * Runs delayed tasks one at a time on a single thread, taking them in order of due time; tasks due
 * at the same moment run in the order they were added.
 */
#include "kits/ads/AdWorker.h"

namespace kits::ads {

// thread_ is the last member declared, so the lock, the queue and the flag exist before run() uses
// them.
AdWorker::AdWorker() : thread_([this] { run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a task that is already running to finish.
    thread_.join();
}

void AdWorker::after(double seconds, std::function<void()> task) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(due, std::move(task));
    }
    // The new task may be due before the one the thread is waiting for, so it has to look again.
    wake_.notify_all();
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        if (Clock::now() < first->first) {
            wake_.wait_until(lock, first->first);
            continue;
        }
        auto task = std::move(first->second);
        tasks_.erase(first);
        // Tasks run unlocked, so a task may itself call after() without deadlock.
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace kits::ads
