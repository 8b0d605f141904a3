/*
 * Keeps the settings as one JSON object in memory and mirrors it to a file in the data folder.
 * Every read and change goes through Values(), which loads the file on first use and again when
 * the data folder moves. Setters change the cached object first and then rewrite the whole file
 * through Persist().
 */
#include "engine/core/Settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Store {
    std::optional<nlohmann::ordered_json> values;
    std::string path;
};
Store& S() {
    static Store store;
    return store;
}

nlohmann::ordered_json& Values() {
    auto& s = S();
    const std::string path = Files::Join(Files::DataPath(), Settings::FILE_NAME);
    // Two things force a load: Reload, which empties the optional, and a changed data path.
    if (!s.values || s.path != path) {
        s.path = path;
        s.values = nlohmann::ordered_json::object();
        if (auto text = Files::ReadText(path)) {
            // The false argument turns exceptions off, so broken text gives a discarded value.
            // That is not an object, and neither is valid JSON such as [1], so both end in the
            // warning.
            auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
            if (parsed.is_object())
                s.values = std::move(parsed);
            else
                Log::Warning("Settings file " + Log::Escape(path) + " is not valid JSON; starting with empty settings");
        }
    }
    return *s.values;
}

// Values() must have run first: it sets the path and fills the optional dereferenced here.
void Persist() {
    auto& s = S();
    Files::CreateDirectories(Files::DataPath());
    std::string error;
    if (!Files::WriteAtomic(s.path, s.values->dump(2), &error)) Log::Error("Failed to write settings: " + Log::Escape(error));
}
}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    // Out of range is mistyped: 4294967297 must not come back as 1.
    const auto value = it != v.end() ? JsonRead::As<int>(*it) : std::nullopt;
    // A stored 2.0 is a float in JSON and gives the default.
    return value && it->is_number_integer() ? *value : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Persist();
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    auto value = it != v.end() ? JsonRead::As<std::string>(*it) : std::nullopt;
    return value ? std::move(*value) : defaultValue;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Persist();
}

bool Settings::HasKey(const std::string& key) { return Values().contains(key); }

void Settings::DeleteKey(const std::string& key) {
    // Erasing an absent key removes nothing, so the file is left alone.
    if (Values().erase(key) > 0) Persist();
}

void Settings::DeleteAll() {
    Values() = nlohmann::ordered_json::object();
    Persist();
}

void Settings::Reload() { S().values.reset(); }

}  // namespace engine
