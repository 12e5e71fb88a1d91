/*
 * Switches its own object off at start unless isTest and the shared flag behind allowed() are both
 * true, and passes fixed grants to the economy manager if there is one.
 */
#include "game/scenery/GameTest.h"

#include "engine/core/GameObject.h"
#include "game/economy/EconomyManager.h"

namespace game {
namespace {

constexpr int kGrant = 100;

}  // namespace

bool& GameTest::allowed() {
    static bool testerRun = false;
    return testerRun;
}

void GameTest::start() { gameObject().setActive(isTest && allowed()); }

void GameTest::AddXP() {
    if (auto economy = EconomyManager::Instance()) economy->AddXP(kGrant);
}

void GameTest::AddCash() {
    if (auto economy = EconomyManager::Instance()) economy->AddCash(kGrant);
}

}  // namespace game
