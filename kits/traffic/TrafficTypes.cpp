/*
 * Makes the traffic kit known to the engine: its component types with limits for some of their
 * fields, and the loader that turns a JSON file into a RoadNetwork. Both functions only register;
 * a file is read when the loader is called.
 */
#include "kits/traffic/TrafficTypes.h"

#include "engine/content/FieldLimits.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "kits/traffic/RoadBuilder.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/traffic/Walker.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace kits::traffic {

void registerTrafficTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, RoadBuilder);
    KS_REGISTER(r, TrafficSystem);
    KS_REGISTER(r, TrafficCar);
    KS_REGISTER(r, TrafficLight);
    KS_REGISTER(r, Walker);
    // Every car and walker is simulated each frame.
    auto& limits = engine::FieldLimits::instance();
    // Types and fields are named as text, so renaming one of these fields in TrafficSystem needs
    // the same change here.
    limits.add("TrafficSystem", "maxCars", {0.0, 1000.0});
    limits.add("TrafficSystem", "maxWalkers", {0.0, 1000.0});
    limits.add("TrafficSystem", "density", {0.0, 1e4});
    limits.add("TrafficSystem", "walkerDensity", {0.0, 1e4});
    // The lower bound is above zero, unlike the others, so a spacing of 0 lies outside the limits.
    limits.add("TrafficSystem", "spawnSpacing", {0.1, 1e4});
}

void registerTrafficAssets(engine::Resources& resources) {
    // The lambda keeps a reference to `resources`, which must therefore outlive the registered
    // loader.
    resources.registerLoader(typeid(RoadNetwork), "road network",
                             [&resources](const std::string& name) -> std::shared_ptr<engine::Asset> {
                                 const auto file = resources.resourcesDir() / (name + ".json");
                                 // A missing file and one that can't be read as JSON both give
                                 // null; only errors found while parsing the network are logged
                                 // here.
                                 if (!std::filesystem::exists(file)) return nullptr;
                                 auto doc = engine::Resources::readJson(file);
                                 if (!doc) return nullptr;
                                 std::vector<std::string> errors;
                                 auto network = RoadNetwork::parse(*doc, errors);
                                 for (const auto& e : errors) engine::logError("{}: {}", file.string(), e);
                                 return network;
                             });
}

}  // namespace kits::traffic
