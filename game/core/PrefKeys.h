#pragma once
#include "engine/core/Prefs.h"

#include <string>

namespace game {

// A saved preference: its name in the store together with the type of its value, so every reader
// and writer of one entry agrees on both.
template <class T>
struct PrefKey {
    const char* name;

    T read(T absent = T{}) const;
    void write(T value) const;
    bool exists() const { return engine::Prefs::hasKey(name); }
};

template <>
inline int PrefKey<int>::read(int absent) const { return engine::Prefs::getInt(name, absent); }
template <>
inline void PrefKey<int>::write(int value) const { engine::Prefs::setInt(name, value); }
template <>
inline float PrefKey<float>::read(float absent) const { return engine::Prefs::getFloat(name, absent); }
template <>
inline void PrefKey<float>::write(float value) const { engine::Prefs::setFloat(name, value); }
template <>
inline std::string PrefKey<std::string>::read(std::string absent) const { return engine::Prefs::getString(name, absent); }
template <>
inline void PrefKey<std::string>::write(std::string value) const { engine::Prefs::setString(name, value); }

// The game's saved entries, named as the store keeps them.
namespace keys {
// The mission entry being played or last chosen.
inline constexpr PrefKey<int> currentLevel{"currentLevel"};
// The highest unlocked mission entry.
inline constexpr PrefKey<int> unlockedMax{"unlockedMax"};
// 1 while the mission list should open at once on returning to the menu.
inline constexpr PrefKey<int> LevelSel{"LevelSel"};
inline constexpr PrefKey<int> totalCash{"totalCash"};
inline constexpr PrefKey<int> currentXPs{"currentXPs"};
// 1 once the control layout was chosen on the first ride.
inline constexpr PrefKey<int> tutorial{"tutorial"};
inline constexpr PrefKey<float> Fuel{"Fuel"};
inline constexpr PrefKey<float> EngineOil{"EngineOil"};
inline constexpr PrefKey<float> totalSecondsPassed{"totalSecondsPassed"};
// 0 until the player answered the consent form.
inline constexpr PrefKey<int> Consent{"Consent"};
// 1 once ads were bought away.
inline constexpr PrefKey<int> No_Ads{"No_Ads"};
}  // namespace keys

}  // namespace game
