#pragma once
#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

#include <boost/describe/class.hpp>

namespace engine {

// Calls onClick when a press that began on it is released on it, if it is interactable.
class Button : public Selectable {
public:
    EventList onClick;

    // The click itself; false (and nothing called) when the button is not interactable.
    bool click();

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (onClick), (), ())
};

}  // namespace engine
