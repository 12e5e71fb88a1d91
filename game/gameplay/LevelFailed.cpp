/*
 * Credits the payout read from the failure panel's own text to the stored cash, then animates a
 * percentage. The text is the source of the amount, so it must be a bare whole number.
 */
#include "game/gameplay/LevelFailed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/audio/SoundManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIManager.h"
#include "game/economy/Money.h"

#include <charconv>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr float kShownPercent = 15.0f;

// Digits with an optional minus sign, within 32 bits; nothing else.
std::optional<int> plainInteger(const std::string& text) {
    const bool negative = !text.empty() && text.front() == '-';
    const char* first = text.data() + (negative ? 1 : 0);
    const char* last = text.data() + text.size();
    if (first == last || *first < '0' || *first > '9') return std::nullopt;
    int parsed = 0;
    // Parsing starts at the sign, so "-20" yields -20. It stops at the first non-digit, which is
    // why the end is compared: "50$" is refused, as is a number too large for an int.
    const auto [end, error] = std::from_chars(text.data(), last, parsed);
    if (error != std::errc() || end != last) return std::nullopt;
    return parsed;
}

}  // namespace

void LevelFailed::onEnable() {
    if (shown_) return;
    // Set before the payout is parsed, so enabling the panel again can neither credit twice nor
    // retry a refused text.
    shown_ = true;
    auto ui = UIManager::Instance();
    const std::string payout = ui->cashEarnedValueOnLevelFailed->text;
    const std::optional<int> earned = plainInteger(payout);
    if (!earned) {
        engine::logError("LevelFailed at {}: the payout text \"{}\" is not a whole number, no cash credited",
                         gameObject().path(), payout);
        return;
    }
    currentCash = keys::totalCash.read();
    cashEarned = *earned;
    value = Money::moved(currentCash, cashEarned);
    keys::totalCash.write(value);
    ui->WrongDirectionPanel->setActive(false);
    if (auto sounds = SoundManager::Instance()) sounds->bikeSounds->setActive(false);
}

// Halfway through the default 1.5 seconds the value is 7.5, shown as 7%.
void LevelFailed::update() {
    lerp += engine::Time::deltaTime() / duration;
    progressText->text = std::to_string(static_cast<int>(engine::Mathf::Lerp(0.0f, kShownPercent, lerp))) + "%";
}

}  // namespace game
