/*
 * Runs a fill from order to payment. StartFueling sets the target and its band, and WaitForPopUp
 * opens the meter and lets fixedUpdate begin. While the button is down, fixedUpdate turns the
 * needle and reads the fuel amount back from its angle; CheckAccuracyAndCompletion decides when
 * the fill is over. endFill then works out the bill, and Returning shows the result, hands the
 * bike back and clears the meter. The amounts have to survive until handBackTheBike has used them,
 * so ResetMeter comes last.
 */
#include "game/refuel/RefuelingManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeControl.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/refuel/GlowingMaterial_Setting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int kFillingInstruction = 11;
constexpr int kRideOnInstruction = 0;
// The missions whose content runs the gas-station script.
constexpr int kGasStationMissions[] = {1, 6, 10, 15};

// Whole units, halves away from zero, with the meter's fixed decimals after them.
std::string wholeWith(float value, const char* decimals) {
    // Rounded before formatting because the format alone takes exact ties to the even digit: 2.5
    // would print as 2, while this gives 3.
    return fmt::format("{:.0f}{}", std::round(value), decimals);
}

// One decimal and a trailing zero. The empty needle reads a hair either side of 0, which shows
// as 0.00, never as -0.00.
std::string tenthsWithZero(float value) {
    float tenths = std::round(value * 10.0f) / 10.0f;
    // Minus zero equals zero, so this assignment drops the sign: -0.04 rounds to -0 and would
    // otherwise print with a minus.
    if (tenths == 0.0f) tenths = 0.0f;
    return fmt::format("{:.1f}0", tenths);
}

void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

void showInstruction(int index) {
    if (auto instructions = InstructionManager::Instance()) instructions->ShowSimpleInstrucion(index);
}

template <class F>
void withSound(F&& play) {
    if (auto sound = SoundManager::Instance()) play(*sound);
}

}  // namespace

void RefuelingManager::start() {
    // Replaces whatever value the scene gave; the constant 40 in AdjustingNeedleAndFuel depends on
    // it.
    factor = 2.2f;
    auto refs = ReferenceManager::Instance();
    if (refs && refs->playerBike) playerBike = refs->playerBike->getComponent<BikeControl>();
    if (!playerBike) engine::logError("RefuelingManager at {}: no BikeControl on the player bike; fills add no fuel",
                                      gameObject().path());
}

void RefuelingManager::StartFueling(float fuelToFill) {
    fuelOrdered = fuelToFill;
    refuelingMode = true;
    workAble = true;
    if (fuelOrderedText) fuelOrderedText->text = wholeWith(fuelOrdered, ".00");
    currentFuelAmount = 0.0f;
    // The band runs from 5% under the order to 10% over it: an order of 10 gives 9.5 to 11.
    upperLimit = fuelOrdered + fuelOrdered * 0.1f;
    lowerLimit = fuelOrdered - fuelOrdered * 0.05f;
    if (currentAmountText) currentAmountText->text = wholeWith(currentFuelAmount, ".00");
    if (accuracyText) accuracyText->text = wholeWith(accuracy, ".00");
    // Has to come before the target needle is set, as it works out targetNeedleAngleZ: an order of
    // 10 gives 88 - 22 = 66 degrees. It also replaces the zero amount with the progress needle's
    // actual reading.
    AdjustingNeedleAndFuel();
    setNeedleAngle(targetNeedle, targetNeedleAngleZ);
    if (auto refs = ReferenceManager::Instance()) setActive(refs->FpsCanvas, false);
    showInstruction(kFillingInstruction);
    startRoutine(WaitForPopUp());
}

void RefuelingManager::PressFueling() { pressedFueling = true; }

void RefuelingManager::UnPressFueling() { pressedFueling = false; }

engine::Routine RefuelingManager::WaitForPopUp() {
    co_await engine::WaitForSeconds{0.2f};
    if (auto ui = UIManager::Instance()) setActive(ui->refillMeterPanel, true);
    // Until this is set fixedUpdate returns at once, so a press made before the panel is up turns
    // nothing.
    waitToStart = true;
}

void RefuelingManager::fixedUpdate() {
    if (!waitToStart || !workAble) return;
    if (pressedFueling) {
        // soundPlayed is true while the sound is still due: the first step of a press starts it
        // and clears the flag, and a release sets it again, so holding the button does not restart
        // it.
        if (soundPlayed) {
            withSound([](SoundManager& s) { s.FuelFillingPlay(); });
            soundPlayed = false;
        }
        touchHold = true;
        // Read before the needle turns, so the amount trails the needle by one step, 0.3 / 2.2 or
        // about 0.14 units. A release is judged on this last reading.
        AdjustingNeedleAndFuel();
        if (progressNeedle) progressNeedle->transform().rotate({0.0f, 0.0f, -stepDegrees});
    } else {
        withSound([](SoundManager& s) { s.FuelFillingStop(); });
        soundPlayed = true;
        touchHold = false;
    }
    CheckAccuracyAndCompletion();
}

// The needle's angle is the only store of progress; the amount is derived from it each time. The
// angle is first brought into 0 to 360.
void RefuelingManager::AdjustingNeedleAndFuel() {
    targetNeedleAngleZ = emptyAngle - fuelOrdered * factor;
    if (!progressNeedle) return;
    const engine::Transform& needle = progressNeedle->transform();
    float e = std::fmod(needle.localEulerAngles().z, 360.0f);
    if (e < 0.0f) e += 360.0f;
    // The dial passes through zero, where the angle jumps from 0 to 360, so the sign of the
    // rotation's z picks the half. At 66 degrees the amount is (88 - 66) / 2.2 = 10; at 358 it is
    // 2 / 2.2 + 40, about 40.9. The 40 is emptyAngle / factor, the amount at zero degrees, so
    // changing either constant means changing it too.
    if (needle.rotation().z >= 0.0f) {
        currentFuelAmount = -((e - emptyAngle) / factor);
    } else {
        currentFuelAmount = (360.0f - e) / factor + 40.0f;
    }
    if (currentAmountText) currentAmountText->text = tenthsWithZero(currentFuelAmount);
}

// Scores 10 for an exact hit, falling to 0 at either edge of the band. Under the order it drops in
// steps of 2, over it in steps of 1. For an order of 10 with band 9.5 to 11, 9.8 gives 10 - 2 * 2
// = 6 and 10.3 gives 10 - 3 = 7. The order must be above zero for the band to have any width.
float RefuelingManager::releaseScore(float c, float o, float lower, float upper) {
    if (c == o) return 10.0f;
    if (c < o) return 10.0f - 2.0f * std::nearbyint(5.0f * (o - c) / (o - lower));
    return 10.0f - std::nearbyint(10.0f * (c - o) / (upper - o));
}

void RefuelingManager::CheckAccuracyAndCompletion() {
    const float c = currentFuelAmount;
    // Reaching the upper limit ends the fill with no score even while the button is held. Inside
    // the band only a release ends it, and a release below the band ends nothing, so the player
    // can press again.
    if (c >= upperLimit) {
        touchHold = false;
        workAble = false;
        accuracy = 0.0f;
    } else if (c >= lowerLimit && !touchHold) {
        workAble = false;
        accuracy = releaseScore(c, fuelOrdered, lowerLimit, upperLimit);
        if (accuracyText) accuracyText->text = wholeWith(accuracy, ".0");
    }
    // fixedUpdate gets here only with workAble set, so clearing it ends the fill once and freezes
    // the amount for the bill.
    if (!workAble) endFill();
}

void RefuelingManager::endFill() {
    setNeedleImageColour(needleColor);
    withSound([](SoundManager& s) { s.FuelFillingStop(); });
    // Fuel beyond the order is not billed, and the cast drops the fraction: 10.5 on an order of 10
    // costs 40, while 9.6 costs 38.4, charged as 38.
    fuelSoldEarned = std::min(currentFuelAmount, fuelOrdered) * static_cast<float>(pricePerUnit);
    totalEarned = static_cast<int>(fuelSoldEarned);
    startRoutine(Returning());
    isFuelTankFull = true;
}

// The bike is handed back 2.5 seconds after the fill ends and the meter cleared 2 seconds later.
// refuelingMode stays true throughout; a new order should wait for it to drop, since ResetMeter
// would wipe its amounts.
engine::Routine RefuelingManager::Returning() {
    co_await engine::WaitForSeconds{0.5f};
    if (progressNeedle) {
        if (auto vibration = progressNeedle->getComponent<engine::ClipAnimation>()) vibration->play(movingNeedleVib);
    }
    if (accuracyText) {
        engine::Tween::scale(accuracyText->gameObject().transform(), {1.5f, 1.5f, 1.0f}, 1.0f)
            .setEase(engine::Ease::InBounce);
        accuracyText->color = engine::Color::yellow();
    }
    withSound([](SoundManager& s) { s.NeedleSoundPlay(); });
    co_await engine::WaitForSeconds{1.5f};
    auto ui = UIManager::Instance();
    if (ui && ui->refillMeterPanel) {
        if (auto animator = ui->refillMeterPanel->getComponent<engine::Animator>()) animator->setTrigger("popDown");
    }
    co_await engine::WaitForSeconds{0.5f};
    handBackTheBike();
    co_await engine::WaitForSeconds{2.0f};
    ResetMeter();
    refuelingMode = false;
}

void RefuelingManager::handBackTheBike() {
    if (auto economy = EconomyManager::Instance()) {
        economy->AddAmount(totalEarned, fillXP, true, false);
    } else {
        engine::logError("RefuelingManager at {}: no EconomyManager; the fuel bill of {} is not charged",
                         gameObject().path(), totalEarned);
    }
    withSound([](SoundManager& s) { s.CashSoundPlay(); });
    auto ui = UIManager::Instance();
    if (playerBike) {
        // The whole amount read from the needle goes in, including any part over the order that
        // was not billed.
        playerBike->currentFuel += currentFuelAmount;
        if (ui && ui->gasolineFillBar && playerBike->fuelTankCapacity > 0.0f) {
            ui->gasolineFillBar->setFillAmount(playerBike->currentFuel / playerBike->fuelTankCapacity);
        }
        keys::Fuel.write(playerBike->currentFuel);
    }
    auto refs = ReferenceManager::Instance();
    if (refs) setActive(refs->playerBike, true);
    const int mission = keys::currentLevel.read();
    if (std::find(std::begin(kGasStationMissions), std::end(kGasStationMissions), mission) !=
        std::end(kGasStationMissions)) {
        // Told while the rideable bike is already active and before the parked one is switched
        // off.
        tellTheMissionFuelingIsComplete();
    }
    if (refs) setActive(refs->dummyBike, false);
    showInstruction(kRideOnInstruction);
    if (refs) setActive(refs->bikeCamera, true);
    if (ui) setActive(ui->refillMeterPanel, false);
    setNeedleAngle(targetNeedle, emptyAngle);
    // The next StartFueling reads its starting amount from this needle, so it begins at 0 only if
    // the needle is back at emptyAngle.
    setNeedleAngle(progressNeedle, emptyAngle);
    closeTheCork();
}

// The gas-station script sits in the missions, which build on the meter: it is called by name.
void RefuelingManager::tellTheMissionFuelingIsComplete() {
    auto level = engine::GameObject::findWithTag("Level");
    if (!level) {
        engine::logError("RefuelingManager at {}: no object tagged \"Level\" to tell that fuelling is complete",
                         gameObject().path());
        return;
    }
    if (level->sendMessage("FuelingComplete") == 0) {
        engine::logError("RefuelingManager at {}: the object tagged \"Level\" ({}) has no FuelingComplete to call",
                         gameObject().path(), level->path());
    }
}

// The parked bike's cork goes back shut and stops glowing.
void RefuelingManager::closeTheCork() {
    auto bikes = BikeManager::Instance();
    auto handler = bikes && bikes->dummyBike ? bikes->dummyBike->getComponent<BikeHandler>() : engine::Ref<BikeHandler>{};
    if (!handler || !handler->fuelCork) return;
    handler->fuelCork->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (auto glow = handler->fuelCork->getComponent<GlowingMaterial_Setting>()) glow->Remove_Glowing();
}

// Clears the order and undoes the enlarged, yellow score text and the tinted needle. The needles'
// angles are not touched here; handBackTheBike has set them.
void RefuelingManager::ResetMeter() {
    if (progressNeedle) progressNeedle->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    targetNeedleAngleZ = 0.0f;
    touchHold = false;
    // Keeps fixedUpdate idle until the next WaitForPopUp.
    waitToStart = false;
    fuelOrdered = upperLimit = lowerLimit = currentFuelAmount = accuracy = fuelSoldEarned = 0.0f;
    totalEarned = 0;
    if (accuracyText) {
        accuracyText->gameObject().transform().setLocalScale({1.0f, 1.0f, 1.0f});
        accuracyText->color = engine::Color::white();
    }
    setNeedleImageColour(engine::Color::white());
}

void RefuelingManager::setNeedleImageColour(engine::Color colour) {
    // The child count is checked first because the image is taken from child 0.
    if (!progressNeedle || progressNeedle->transform().childCount() == 0) return;
    if (auto image = progressNeedle->transform().child(0)->gameObject().getComponent<engine::Image>()) {
        image->color = colour;
    }
}

void RefuelingManager::setNeedleAngle(const engine::Ref<engine::GameObject>& needle, float degrees) {
    if (needle) needle->transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace game
