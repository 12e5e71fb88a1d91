#pragma once
#include "game/core/PrefKeys.h"
#include "game/core/Singleton.h"

#include <string>

namespace game {

// The key names of the bike and economy values in the preference store, typed reads and writes,
// and the seeding of a fresh store on the very first run.
class ConstantsManager : public Singleton<ConstantsManager> {
public:
    std::string totalCash = keys::totalCash.name;
    std::string currentXPs = keys::currentXPs.name;
    std::string fuelCapacity = "fuelCapacity";
    std::string currentLevel = keys::currentLevel.name;
    std::string levelNumber = "levelNumber";
    std::string totalSecondsPassedInADay = keys::totalSecondsPassed.name;
    std::string dayNumber = "dayNumber";
    std::string Miles = "Miles";
    std::string Fuel = keys::Fuel.name;
    std::string EngineOil = keys::EngineOil.name;

    // Seeds in awake so that every start of the scene already sees the first-run values.
    void awake() override;

    void SetPrefInteger(const std::string& prefName, int value);
    void SetPrefFloat(const std::string& prefName, float value);
    void SetPrefString(const std::string& prefName, const std::string& value);
    std::string GetStringPref(const std::string& prefName);
    int GetIntegerPref(const std::string& prefName);
    float GetFloatPref(const std::string& prefName);

    BOOST_DESCRIBE_CLASS(ConstantsManager, (Singleton<ConstantsManager>),
                         (totalCash, currentXPs, fuelCapacity, currentLevel, levelNumber, totalSecondsPassedInADay,
                          dayNumber, Miles, Fuel, EngineOil, SetPrefInteger, SetPrefFloat, SetPrefString,
                          GetStringPref, GetIntegerPref, GetFloatPref),
                         (), ())
};

}  // namespace game
