#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// Names the level-selection panel for content that wants to point at it; the game reads it nowhere.
class LevelSelectionPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> levelSelection;

    BOOST_DESCRIBE_CLASS(LevelSelectionPanel, (engine::Behaviour), (levelSelection), (), ())
};

}  // namespace game
