#pragma once
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

namespace game {

// Shows the stored cash in a menu label when the label's object starts.
class CashUpdate : public engine::Behaviour {
public:
    engine::Ref<engine::Text> currentCashText;

    void start() override;

    BOOST_DESCRIBE_CLASS(CashUpdate, (engine::Behaviour), (currentCashText), (), ())
};

}  // namespace game
