#include "engine/os/Analytics.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::string Analytics::AppEvent::Parameter(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return {};
}

std::vector<Analytics::Recorder*>& Analytics::Recorders() {
    static std::vector<Recorder*> recorders;
    return recorders;
}

void Analytics::LogAppEvent(std::string_view name, std::optional<float> valueToSum, Parameters parameters) {
    AppEvent event{std::string(name), valueToSum, std::move(parameters)};
    std::ostringstream line;
    line << "Analytics event " << event.name;
    if (event.valueToSum) line << " value " << *event.valueToSum;
    for (const auto& [k, v] : event.parameters) line << " " << k << "=\"" << v << "\"";
    Log::Info(line.str());
    for (Recorder* r : Recorders()) r->events.push_back(event);
}

void Analytics::LogAppEvent(std::string_view name, float valueToSum, std::string contentId, std::string description) {
    LogAppEvent(name, valueToSum, Parameters{{CONTENT_ID, std::move(contentId)}, {DESCRIPTION, std::move(description)}});
}

Analytics::Recorder::Recorder() { Recorders().push_back(this); }

Analytics::Recorder::~Recorder() { std::erase(Recorders(), this); }

std::vector<std::string> Analytics::Recorder::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

int Analytics::Recorder::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AppEvent& e) { return e.name == name; }));
}

}  // namespace engine
