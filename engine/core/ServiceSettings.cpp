/*
 * Looks a setting up in the values given to Set, then the environment, then the JSON resource, and
 * returns an empty string when none has it. The overrides are shared process-wide behind a mutex,
 * held only for that first step.
 */
#include "engine/core/ServiceSettings.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace engine {
namespace {
struct State {
    std::mutex mutex;
    std::map<std::string, std::string> overrides;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string ServiceSettings::Get(const std::string& name) {
    {
        std::lock_guard lock(S().mutex);
        // An override set to an empty string still wins here, whereas an empty environment
        // variable counts as unset.
        if (auto it = S().overrides.find(name); it != S().overrides.end()) return it->second;
    }
    if (const char* env = std::getenv(("ZIPPY_" + name).c_str()); env && *env) return env;
    if (const auto text = Files::ReadResource("values/services.json")) {
        // With exceptions off, bad JSON yields a discarded value that fails the is_object test.
        const auto values = nlohmann::json::parse(*text, nullptr, false);
        if (values.is_object() && values.contains(name) && values[name].is_string()) return values[name].get<std::string>();
    }
    return {};
}

void ServiceSettings::Set(const std::string& name, const std::string& value) {
    std::lock_guard lock(S().mutex);
    S().overrides[name] = value;
}

void ServiceSettings::Reset() {
    std::lock_guard lock(S().mutex);
    S().overrides.clear();
}

}  // namespace engine
