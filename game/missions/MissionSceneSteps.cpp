/*
 * Gets the rider off at a chosen spot and reports when the bike is active again. GetOffAtBikeSpot
 * moves the bike, starts the dismount and launches waitForTheRider, which polls the bike and then
 * fires riderBack.
 */
#include "game/missions/MissionSceneSteps.h"

#include "engine/core/Log.h"
#include "game/bike/BikeManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/MissionSteps.h"

namespace game {

void MissionSceneSteps::GetOffAtBikeSpot() {
    auto references = ReferenceManager::Instance();
    auto bikes = BikeManager::Instance();
    // When both are absent, the message names only ReferenceManager.
    if (!references || !bikes) {
        engine::logError("Mission content \"{}\": {} finds no {} in the scene, the rider stays where he is",
                         MissionSteps::contentName(transform()), gameObject().path(),
                         references ? "BikeManager" : "ReferenceManager");
        return;
    }
    // The bike is moved before GetOutofBike, so the dismount begins with it already on the spot.
    MissionSteps::placeAt(references->playerBike, bikeSpot.get(), "the player bike");
    bikes->GetOutofBike();
    // The fuel gauge stays in sight while he fills up; the riding controls come back with the bike.
    MissionSteps::setActive(references->bike_Canvas, true);
    if (auto ui = UIManager::Instance()) MissionSteps::setActive(ui->BikeControllerPanel, false);
    startRoutine(waitForTheRider());
}

void MissionSceneSteps::SetGoalComplete() {
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelGoalComplete = true;
}

engine::Routine MissionSceneSteps::waitForTheRider() {
    auto references = ReferenceManager::Instance();
    // Counts on the bike being inactive by now: an active bike, or none at all, ends the loop at
    // once and riderBack fires straight away.
    while (references && references->playerBike && !references->playerBike->activeSelf())
        co_await engine::WaitForNextFrame{};
    riderBack.invoke();
}

}  // namespace game
