#include "game/core/ConstantsManager.h"

#include "engine/core/Prefs.h"

namespace game {

using engine::Prefs;

void ConstantsManager::awake() {
    // "tutorial" marks a store that was seeded once; a later scene must never reset progress.
    if (Prefs::getInt("tutorial") != 0) return;
    Prefs::setInt("tutorial", 1);
    Prefs::setInt("currentXPs", 0);
    Prefs::setInt("totalCash", 100);
    Prefs::setFloat("Fuel", 80.0f);
    Prefs::setFloat("EngineOil", 100.0f);
    Prefs::setFloat("totalSecondsPassed", 0.3f);
}

void ConstantsManager::SetPrefInteger(const std::string& prefName, int value) { Prefs::setInt(prefName, value); }

void ConstantsManager::SetPrefFloat(const std::string& prefName, float value) { Prefs::setFloat(prefName, value); }

void ConstantsManager::SetPrefString(const std::string& prefName, const std::string& value) {
    Prefs::setString(prefName, value);
}

std::string ConstantsManager::GetStringPref(const std::string& prefName) { return Prefs::getString(prefName); }

int ConstantsManager::GetIntegerPref(const std::string& prefName) { return Prefs::getInt(prefName); }

float ConstantsManager::GetFloatPref(const std::string& prefName) { return Prefs::getFloat(prefName); }

}  // namespace game
