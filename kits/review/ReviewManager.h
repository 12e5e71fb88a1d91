#pragma once
#include <cstdint>
#include <functional>

namespace kits::review {

// What a successful request hands to the launch: a one-use ticket for the dialogue.
struct ReviewInfo {
    std::uint64_t ticket = 0;
};

// A client of the store's in-app review service. Both steps complete on the main thread in a
// later frame; an error code of 0 means none.
class ReviewManager {
public:
    static constexpr int kNoError = 0;
    static constexpr int kErrorRequestFailed = 1;
    static constexpr int kErrorLaunchFailed = 2;

    void requestReviewFlow(std::function<void(int error, ReviewInfo info)> done);
    // Whether the dialogue shows is the store's decision; `done` only says the flow has ended.
    void launchReviewFlow(const ReviewInfo& info, std::function<void(int error)> done = nullptr);
};

}  // namespace kits::review
