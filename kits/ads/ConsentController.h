#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <optional>
#include <string>

namespace kits::ads {

// The consent module's component in the scene: what the game asks of it goes to the running
// network's consent module.
class ConsentController : public engine::Behaviour {
public:
    // False as well when no ad network runs.
    bool CanRequestAds() const;
    // Without a network the answer is an error, on the spot.
    void GatherConsent(std::function<void(std::optional<std::string>)> done);

    BOOST_DESCRIBE_CLASS(ConsentController, (engine::Behaviour), (), (), ())
};

}  // namespace kits::ads
