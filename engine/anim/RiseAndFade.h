#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A popup that, each time it is shown, rises by `rise` while it fades out over `duration`
// seconds (after `hold` seconds fully visible), then hides itself. Game time, so it waits
// while the game is paused.
class RiseAndFade : public Behaviour {
public:
    float rise = 40.0f;
    float hold = 0.6f;
    float duration = 0.8f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(RiseAndFade, (Behaviour), (rise, hold, duration), (), ())

private:
    void restore();

    glm::vec3 restPosition_{0.0f};
    int moveId_ = 0;
    int fadeId_ = 0;
};

}  // namespace engine
