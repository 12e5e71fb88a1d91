#include "app/AutoplayLoss.h"

#include "app/HurdleErrand.h"
#include "app/HuntingErrand.h"
#include "app/LakeErrand.h"
#include "app/SkipTaskErrand.h"

#include <array>

namespace app {
namespace {

using Way = AutoplayLoss::Way;

// By mission index. A dry tank is no way to lose: the bike fills itself up again at once. The
// lake is for missions with no task, and for those whose task lies on the only way on: mission
// 7's pump is on a dead-end road, and mission 12's water point is on the only road west.
constexpr std::array<Way, 19> kWays{
    Way::Lake,      Way::SkipTask, Way::SkipTask, Way::SkipTask,    Way::SkipTask, Way::Lake,     Way::SkipTask,
    Way::Lake,      Way::Lake,     Way::Hurdles,  Way::SkipTask,    Way::RiderDeath, Way::Lake,   Way::SkipTask,
    Way::SkipTask,  Way::SkipTask, Way::SkipTask, Way::Hurdles,     Way::WrongAnimal,
};

}  // namespace

std::optional<AutoplayLoss::Way> AutoplayLoss::wayFor(int mission) {
    if (mission < 0 || mission >= static_cast<int>(kWays.size())) return std::nullopt;
    return kWays[static_cast<std::size_t>(mission)];
}

std::string AutoplayLoss::describe(Way way) {
    switch (way) {
        case Way::SkipTask: return "by leaving its task undone";
        case Way::Lake: return "in the lake";
        case Way::Hurdles: return "at the third hurdle";
        case Way::WrongAnimal: return "by hunting the wrong animal";
        case Way::RiderDeath: return "by the rider's death";
    }
    return {};
}

std::unique_ptr<AutoplayErrand> AutoplayLoss::errand(Way way, std::unique_ptr<AutoplayErrand> onTheWay) {
    switch (way) {
        case Way::SkipTask: return std::make_unique<SkipTaskErrand>();
        case Way::Lake: return std::make_unique<LakeErrand>(std::move(onTheWay));
        case Way::Hurdles: return std::make_unique<HurdleErrand>();
        case Way::WrongAnimal: return std::make_unique<HuntingErrand>(HuntingErrand::Quarry::WrongAnimal);
        case Way::RiderDeath: return std::make_unique<HuntingErrand>(HuntingErrand::Quarry::GoredByBoars);
    }
    return {};
}

}  // namespace app
