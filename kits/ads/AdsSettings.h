#pragma once
#include <cstdint>
#include <string>

namespace kits::ads {

// Which of the two reward signals a finished rewarded ad raises first.
enum class RewardOrder { EarnThenClose, CloseThenEarn };

// How the player's consent is answered: by the form on screen, or at once without it.
enum class ConsentAnswer { Form, Accept, Decline, Error };

// How the stand-in network behaves. Every value can come from the settings file and be changed
// from the automation console, so each path of the game's ad code can be tried.
struct AdsSettings {
    // Share of loads that get an ad (0 none, 1 all).
    double fill = 1.0;
    // Real seconds a load, the start-up and the consent service take to answer.
    double latency = 0.5;
    // Real seconds before an interstitial's close button shows (headless: before it closes itself).
    double interstitialSeconds = 3.0;
    // Real seconds a rewarded ad counts down before it pays.
    double rewardedSeconds = 5.0;
    // Real seconds a paid rewarded ad stays up before it closes itself.
    double rewardedCloseSeconds = 1.5;
    RewardOrder rewardOrder = RewardOrder::EarnThenClose;
    ConsentAnswer consent = ConsentAnswer::Form;
    std::uint32_t seed = 7;
};

}  // namespace kits::ads
