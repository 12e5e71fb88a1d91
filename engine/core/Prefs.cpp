/*
 * Forwards each preference call to the store of whichever engine is current at that moment.
 * Nothing is cached here, so a change of current engine changes the store used by the next call,
 * and an engine must be current before the first one. The fallback for a missing key is passed
 * down for the store to apply.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

int Prefs::getInt(const std::string& key, int absent) { return Engine::current().prefs().getInt(key, absent); }
float Prefs::getFloat(const std::string& key, float absent) { return Engine::current().prefs().getFloat(key, absent); }
std::string Prefs::getString(const std::string& key, const std::string& absent) {
    return Engine::current().prefs().getString(key, absent);
}
bool Prefs::hasKey(const std::string& key) { return Engine::current().prefs().hasKey(key); }
void Prefs::setInt(const std::string& key, int value) { Engine::current().prefs().setInt(key, value); }
void Prefs::setFloat(const std::string& key, float value) { Engine::current().prefs().setFloat(key, value); }
void Prefs::setString(const std::string& key, const std::string& value) { Engine::current().prefs().setString(key, value); }
void Prefs::deleteKey(const std::string& key) { Engine::current().prefs().deleteKey(key); }
void Prefs::deleteAll() { Engine::current().prefs().deleteAll(); }
// Writing values and flushing them are separate calls; the setters here do not flush.
void Prefs::save() { Engine::current().prefs().flush(); }

}  // namespace engine
