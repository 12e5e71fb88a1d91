#pragma once
#include "game/core/Singleton.h"

#include <cstdint>

namespace game {

// The gameplay scene's mission loader: creates the stored mission's content under itself before
// the rest of the scene starts, and reports the mission as started.
class loadLevels : public Singleton<loadLevels> {
public:
    // The mission resource and the copy made of it.
    engine::Ref<engine::GameObject> levels;
    engine::Ref<engine::GameObject> currentLevel;
    std::int32_t totalLevels = 19;
    // A forced mission for the editor only; a running game always loads the stored one.
    bool Is_Testing = false;
    std::int32_t Testing_ID = 0;
    std::int32_t i = 0;
    bool isEditor = false;

    void awake() override;

    BOOST_DESCRIBE_CLASS(loadLevels, (Singleton<loadLevels>),
                         (levels, currentLevel, totalLevels, Is_Testing, Testing_ID, i, isEditor), (), ())
};

}  // namespace game
