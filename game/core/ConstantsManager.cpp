/*
 * Seeds the preference store on the first run and passes reads and writes by key name on to Prefs.
 * The seeding goes through the typed keys, the six accessors through plain strings.
 */
#include "game/core/ConstantsManager.h"

#include "engine/core/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game {

using engine::Prefs;

// An absent marker reads as 0, the fallback of PrefKey::read, so an empty store is seeded; once it
// holds 1, the method returns before any write.
void ConstantsManager::awake() {
    // "tutorial" marks a store that was seeded once; a later scene must never reset progress.
    if (keys::tutorial.read() != 0) return;
    keys::tutorial.write(1);
    keys::currentXPs.write(0);
    keys::totalCash.write(100);
    keys::Fuel.write(80.0f);
    keys::EngineOil.write(100.0f);
    keys::totalSecondsPassed.write(0.3f);
}

// These accessors do not tie a name to a type as PrefKey does, so the caller must use the type the
// entry is stored under.
void ConstantsManager::SetPrefInteger(const std::string& prefName, int value) { Prefs::setInt(prefName, value); }

void ConstantsManager::SetPrefFloat(const std::string& prefName, float value) { Prefs::setFloat(prefName, value); }

void ConstantsManager::SetPrefString(const std::string& prefName, const std::string& value) {
    Prefs::setString(prefName, value);
}

std::string ConstantsManager::GetStringPref(const std::string& prefName) { return Prefs::getString(prefName); }

int ConstantsManager::GetIntegerPref(const std::string& prefName) { return Prefs::getInt(prefName); }

float ConstantsManager::GetFloatPref(const std::string& prefName) { return Prefs::getFloat(prefName); }

}  // namespace game
