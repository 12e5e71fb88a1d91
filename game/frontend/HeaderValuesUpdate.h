#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// The main menu's header: cash, XP, the XP bar and the player's level, read from the store each
// time the header is shown.
class HeaderValuesUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> currentCashText;
    engine::Ref<engine::Text> currentXPS;
    engine::Ref<engine::Text> currentLevel;
    engine::Ref<engine::Image> xpFillBar;

    // The header's bar is full from this many XP.
    static constexpr float xpBarDivisor = 400.0f;

    void onEnable() override;

    BOOST_DESCRIBE_CLASS(HeaderValuesUpdate, (engine::Behaviour), (currentCashText, currentXPS, currentLevel, xpFillBar),
                         (), ())
};

}  // namespace game
