/*
 * Turns the scripts found on a mission's object into the errand that mission needs. The lookup
 * goes by registered type name through a fixed table of factories, so a mission gains an errand by
 * gaining a row there.
 */
#include "app/AutoplayErrand.h"

#include "app/CampBuildErrand.h"
#include "app/GasStationErrand.h"
#include "app/HuntingErrand.h"
#include "app/OilShopErrand.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <map>

namespace app {
namespace {

using MakeErrand = std::function<std::unique_ptr<AutoplayErrand>()>;

// One line per mission script whose mission needs more than the ride.
const std::map<std::string, MakeErrand>& errands() {
    static const std::map<std::string, MakeErrand> table{
        {"Level9_Hurdles", [] { return std::make_unique<CampBuildErrand>(); }},
        {"Level2_GasStation", [] { return std::make_unique<GasStationErrand>(); }},
        {"Level3_OilShop", [] { return std::make_unique<OilShopErrand>(); }},
        {"Level7_GasRefilling", [] { return std::make_unique<GasStationErrand>(); }},
        {"Level10_Hunting", [] { return std::make_unique<HuntingErrand>(); }},
    };
    return table;
}

}  // namespace

// Components are tried in their order on the object and the first one with a row wins; later
// matches are ignored. The factory runs on every call, so each ride gets a fresh errand.
std::unique_ptr<AutoplayErrand> errandFor(const engine::GameObject& mission) {
    for (const auto& component : mission.components()) {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().of(*component);
        // A component without registered type information has no name to look up.
        if (!info) continue;
        const auto found = errands().find(info->name);
        if (found != errands().end()) return found->second();
    }
    return {};
}

}  // namespace app
