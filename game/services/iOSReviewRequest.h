#pragma once

namespace game {

// The review prompt of the other phone platform: nothing is shown there.
class iOSReviewRequest {
public:
    static void Request();
};

}  // namespace game
