/*
 * Animates the success panel's numbers and circle, and on its first enabling tidies the HUD and
 * silences the bike.
 */
#include "game/gameplay/LevelCompletion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIManager.h"

#include <string>

namespace game {
namespace {

constexpr float kFullPercent = 100.0f;
constexpr float kShownCash = 50.0f;
constexpr float kCircleDegreesPerStep = -0.9f;

}  // namespace

void LevelCompletion::onEnable() {
    if (shown_) return;
    shown_ = true;
    auto ui = UIManager::Instance();
    ui->HeaderUI->setActive(true);
    keys::LevelSel.write(0);
    ui->WrongDirectionPanel->setActive(false);
    if (auto sounds = SoundManager::Instance()) sounds->bikeSounds->setActive(false);
}

// Both numbers share one fraction and are cut to whole numbers: half a second into the default 2
// gives 0.25, shown as 25% and 12 cash.
void LevelCompletion::update() {
    lerp += engine::Time::deltaTime() / duration;
    progressText->text = std::to_string(static_cast<int>(engine::Mathf::Lerp(0.0f, kFullPercent, lerp))) + "%";
    cashText->text = std::to_string(static_cast<int>(engine::Mathf::Lerp(0.0f, kShownCash, lerp)));
}

// Turns by fixed steps, so 400 of them make one full clockwise or counter-clockwise round whatever
// the frame rate.
void LevelCompletion::fixedUpdate() { levelAnimCircleMov->transform().rotate({0.0f, 0.0f, kCircleDegreesPerStep}); }

}  // namespace game
