#include "app/AutoplayRide.h"

#include "engine/core/GameObject.h"
#include "game/bike/BikeAutopilot.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/core/ReferenceManager.h"
#include "game/missions/MissionRoute.h"

namespace app {

std::string AutoplayRide::begin() {
    auto references = game::ReferenceManager::Instance();
    if (!references) return "the gameplay scene has no ReferenceManager";
    if (!references->playerBike) return "ReferenceManager.playerBike is not set: there is no bike to ride";
    auto camera = references->bikeCamera ? references->bikeCamera->getComponent<game::BikeCamera>() : engine::Ref<game::BikeCamera>();
    if (!camera) return "ReferenceManager.bikeCamera carries no BikeCamera: nothing to steer the bike with";
    auto route = engine::GameObject::findObjectOfType<game::MissionRoute>();
    if (!route) return "the mission content has no MissionRoute: the demo does not know where to ride";
    if (route->waypoints.empty()) return "the mission's MissionRoute has no waypoints";
    bike_ = references->playerBike->getComponent<game::BikeControl>();
    if (!bike_) return "the player bike carries no BikeControl";
    camera_ = camera;
    pilot_ = references->playerBike->addComponent<game::BikeAutopilot>();
    pilot_->bikeCamera = camera;
    pilot_->setWaypoints(route->waypoints);
    return {};
}

float AutoplayRide::distanceToGoal() const { return pilot_ ? pilot_->distanceToGoal() : 0.0f; }

float AutoplayRide::speed() const { return bike_ ? bike_->speed : 0.0f; }

void AutoplayRide::resume() {
    if (pilot_ && !pilot_->enabled()) pilot_->setEnabled(true);
}

void AutoplayRide::rideOn(std::vector<engine::Ref<engine::Transform>> waypoints) {
    if (!pilot_ || waypoints.empty()) return;
    pilot_->setWaypoints(std::move(waypoints));
    pilot_->setEnabled(true);
}

void AutoplayRide::letGo() {
    if (pilot_) pilot_->setEnabled(false);
    if (!camera_) return;
    camera_->BikeAccelForward(0);
    camera_->BikeAccelBack(0);
    camera_->BikeSteer(0);
}

}  // namespace app
