#include "engine/os/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    bool recording = false;
    std::vector<AnalyticsEvent> events;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Analytics::LogEvent(const std::string& name, double value, std::vector<std::pair<std::string, std::string>> parameters) {
    AnalyticsEvent e{name, value, std::move(parameters)};
    if (writeFile && !Files::DataPath().empty()) {
        nlohmann::json j{{"name", e.name}, {"value", e.value}};
        nlohmann::json params = nlohmann::json::object();
        for (auto& [k, v] : e.parameters) params[k] = v;
        j["parameters"] = params;
        std::ofstream out(Files::Join(Files::DataPath(), FILE_NAME), std::ios::app);
        if (out) out << j.dump() << '\n';
        else Log::Warning("Could not write the analytics event " + e.name);
    }
    if (S().recording) S().events.push_back(std::move(e));
}

void Analytics::StartRecording() {
    S().recording = true;
    S().events.clear();
}
void Analytics::StopRecording() { S().recording = false; }
const std::vector<AnalyticsEvent>& Analytics::Recorded() { return S().events; }
void Analytics::ClearRecorded() { S().events.clear(); }

}  // namespace engine
