#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kits::ads {

// What a load asks for: keywords the network may target by.
struct AdRequest {
    std::vector<std::string> keywords;
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

// What an impression earned, in micros of the currency.
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

// What a rewarded ad pays the player.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// Settings that apply to every request. Child-directed treatment: -1 unspecified, 0 no, 1 yes.
struct RequestConfiguration {
    int tagForChildDirectedTreatment = -1;
    std::vector<std::string> testDeviceIds;
};

// What initialisation reports when it completes.
struct InitializationStatus {
    bool ready = true;
};

}  // namespace kits::ads
