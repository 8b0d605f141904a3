#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One app event: a name, a numeric value and string parameters.
struct AnalyticsEvent {
    std::string name;
    double value = 1;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// The analytics stand-in: every event goes as one JSON line to "analytics.jsonl" in the data folder
// and, while recording (tests), into memory.
class Analytics {
public:
    static void LogEvent(const std::string& name, double value = 1,
                         std::vector<std::pair<std::string, std::string>> parameters = {});
    static void StartRecording();
    static void StopRecording();
    static const std::vector<AnalyticsEvent>& Recorded();
    static void ClearRecorded();
    static inline bool writeFile = true;
    static constexpr const char* FILE_NAME = "analytics.jsonl";
};

}  // namespace engine
