#pragma once
#include "engine/core/Component.h"

namespace game {

// Starts the analytics SDK when the scene starts: once its dependencies are available,
// collection is switched on.
class FirebaseInitilize : public engine::Behaviour {
public:
    void start() override;

    BOOST_DESCRIBE_CLASS(FirebaseInitilize, (engine::Behaviour), (), (), ())
};

}  // namespace game
