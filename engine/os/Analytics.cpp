/*
 * Appends each logged event to a file as one JSON line, then hands copies to the live recorders
 * and to the global recording when that is on. Both LogAppEvent forms end in LogEvent, so they
 * share this path. The recorder list and the recording state have no lock, so logging and
 * recording must not overlap across threads.
 */
#include "engine/os/Analytics.h"

#include <algorithm>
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

std::string AnalyticsEvent::Parameter(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return {};
}

std::vector<Analytics::Recorder*>& Analytics::Recorders() {
    static std::vector<Recorder*> recorders;
    return recorders;
}

void Analytics::LogEvent(const std::string& name, double value, Parameters parameters) {
    AnalyticsEvent e{name, value, std::move(parameters)};
    // Without a data path no line is written, yet the recorders below still get the event.
    if (writeFile && !Files::DataPath().empty()) {
        nlohmann::json j{{"name", e.name}, {"value", e.value}};
        nlohmann::json params = nlohmann::json::object();
        // A repeated key keeps its last value in the JSON object, while Parameter returns the
        // first.
        for (auto& [k, v] : e.parameters) params[k] = v;
        j["parameters"] = params;
        std::ofstream out(Files::Join(Files::DataPath(), FILE_NAME), std::ios::app);
        if (out)
            out << j.dump() << '\n';
        else
            Log::Warning("Could not write the analytics event " + e.name);
    }
    for (Recorder* r : Recorders()) r->events.push_back(e);
    // The move comes last because the recorders above copy from e.
    if (S().recording) S().events.push_back(std::move(e));
}

void Analytics::LogAppEvent(std::string_view name, std::optional<float> valueToSum, Parameters parameters) {
    // The optional is tested, not the number, so an explicit 0 is logged as 0 and only a missing
    // value becomes 1.
    LogEvent(std::string(name), valueToSum ? *valueToSum : 1.0, std::move(parameters));
}

void Analytics::LogAppEvent(std::string_view name, float valueToSum, std::string contentId, std::string description) {
    LogEvent(std::string(name), valueToSum, {{CONTENT_ID, std::move(contentId)}, {DESCRIPTION, std::move(description)}});
}

void Analytics::StartRecording() {
    S().recording = true;
    // Starting drops what an earlier recording left; stopping keeps the events readable.
    S().events.clear();
}
void Analytics::StopRecording() { S().recording = false; }
const std::vector<AnalyticsEvent>& Analytics::Recorded() { return S().events; }
void Analytics::ClearRecorded() { S().events.clear(); }

// The list holds this object's address, so the destructor must take it out again.
Analytics::Recorder::Recorder() { Recorders().push_back(this); }
Analytics::Recorder::~Recorder() { std::erase(Recorders(), this); }

std::vector<std::string> Analytics::Recorder::Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

int Analytics::Recorder::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace engine
