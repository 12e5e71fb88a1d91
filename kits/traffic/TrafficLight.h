#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <vector>

namespace engine {
class Material;
}

namespace kits::traffic {

enum class Signal { Green, Amber, Red };
BOOST_DESCRIBE_ENUM(Signal, Green, Amber, Red)

// The lights of one junction: its arms get green in turn, each followed by amber, while all the
// others show red. Each arm has a lamp whose colour follows its signal.
class TrafficLight : public engine::Behaviour {
public:
    float greenSeconds = 10.0f;
    float amberSeconds = 3.0f;

    // The junction's arms (as the network numbers them) and a lamp object for each.
    void setup(std::vector<int> arms, std::vector<engine::Ref<engine::GameObject>> lamps);
    Signal signalFor(int arm) const;
    // Starts the cycle over with green for `arm`.
    void restartWith(int arm);

    void fixedUpdate() override;

    BOOST_DESCRIBE_CLASS(TrafficLight, (engine::Behaviour), (greenSeconds, amberSeconds), (), ())

private:
    void showSignals();

    std::vector<int> arms_;
    std::vector<engine::Ref<engine::GameObject>> lamps_;
    float clock_ = 0.0f;
    // The signal each lamp shows now, so a lamp is repainted only when its signal changes.
    std::vector<Signal> shown_;
    // False until every lamp shows its signal (after setup, or while a lamp has no renderer).
    bool allShown_ = false;
};

}  // namespace kits::traffic
