#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace engine {

// Something a canvas draws: an image or a text. With raycastTarget on it takes the presses that
// land on it (and hands them to the nearest button or event trigger above it).
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    BOOST_DESCRIBE_CLASS(Graphic, (Behaviour), (color, raycastTarget), (), ())
};

}  // namespace engine
