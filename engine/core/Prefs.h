#pragma once
#include <string>

namespace engine {

// The current engine's preference store, as the game reads and writes it.
class Prefs {
public:
    static int getInt(const std::string& key, int absent = 0);
    static float getFloat(const std::string& key, float absent = 0.0f);
    static std::string getString(const std::string& key, const std::string& absent = "");
    static bool hasKey(const std::string& key);
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();
};

}  // namespace engine
