#pragma once
#include <string>

namespace engine {

// The persistent key-value store (integers and strings), kept as JSON in the data folder.
// Every change is written at once and atomically; a missing or mistyped key gives the default.
class Settings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Drops the cached values so the next read comes from the file (a new data folder in tests).
    static void Reload();

    static constexpr const char* FILE_NAME = "settings.json";
};

}  // namespace engine
