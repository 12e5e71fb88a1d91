#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// The tester's panel that grants currency. It shows only when isTest is set, and a scene sets that
// only in a debug build or when the game is started with the tester's flag.
class GameTest : public engine::Behaviour {
public:
    bool isTest = false;

    void start() override;
    void AddXP();
    void AddCash();

    // Whether this run may show the panel: a debug build, or the command line asked for it.
    static bool& allowed();

    BOOST_DESCRIBE_CLASS(GameTest, (engine::Behaviour), (isTest, AddXP, AddCash), (), ())
};

}  // namespace game
