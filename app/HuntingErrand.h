#pragma once
#include "app/AutoplayErrand.h"

#include <glm/vec3.hpp>

namespace game {
class AnimalAI;
class OnFootAutopilot;
}  // namespace game

namespace app {

// The hunting mission's part on foot: once the rider has parked at the hunting ground, the on-foot
// autopilot walks the hunter towards the nearest deer, fights off a boar that charges him, fires
// darts at the deer from beyond its fright distance until it falls, eats the meat and gets back on
// the parked bike; the demo then rides on to the goal.
//
// To lose the mission it hunts the wrong animal instead (the nearest one that is not a deer: the
// last animal hit decides the goal flag), or walks up to the boars and lets them gore him.
class HuntingErrand : public AutoplayErrand {
public:
    enum class Quarry { Deer, WrongAnimal, GoredByBoars };

    explicit HuntingErrand(Quarry quarry = Quarry::Deer) : quarryKind_(quarry) {}
    Step step(AutoplayHands& hands) override;

private:
    enum class Phase { Riding, Hunting, Eating, Mounting, Done };

    Step ride(AutoplayHands& hands);
    Step hunt(AutoplayHands& hands);
    Step offerHunter(AutoplayHands& hands);
    Step eat(AutoplayHands& hands);
    Step reachMeat(AutoplayHands& hands, const engine::GameObject& meat);
    Step mount(AutoplayHands& hands);
    Step giveUp(const std::string& why);
    bool onFoot() const;
    engine::Ref<game::AnimalAI> nearestDeer() const;
    engine::Ref<game::AnimalAI> nearestOf(bool deer, bool boarsOnly) const;
    engine::Ref<game::AnimalAI> chargingBoar() const;
    void fireAt(const engine::Ref<game::AnimalAI>& animal);
    glm::vec3 feet() const;

    Quarry quarryKind_;
    Phase phase_ = Phase::Riding;
    bool stepUp_ = false;  // among the boars: stepping up to one, or back
    engine::Ref<game::OnFootAutopilot> pilot_;
    engine::Ref<game::AnimalAI> quarry_;
    engine::Ref<game::AnimalAI> shotAt_;
    engine::Ref<game::AnimalAI> fought_;
    int healthBeforeShot_ = 0;
    int misses_ = 0;
    double phaseSince_ = 0.0;
    double nextOrder_ = 0.0;
    glm::vec3 fallenAt_{0.0f};
    // The walks to the meat so far, when the last order was given, and whether it was a detour.
    int meatTries_ = 0;
    double orderedAt_ = 0.0;
    bool detouring_ = false;
};

}  // namespace app
