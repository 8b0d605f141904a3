#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One app event: a name, a numeric value and string parameters.
struct AnalyticsEvent {
    std::string name;
    double value = 1;
    std::vector<std::pair<std::string, std::string>> parameters;

    // The parameter's value; empty when the event has no such parameter.
    std::string Parameter(std::string_view key) const;
    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics stand-in: every event goes as one JSON line to "analytics.jsonl" in the data folder
// and to whatever records it (tests).
class Analytics {
public:
    static constexpr const char* CONTENT_ID = "fb_content_id";
    static constexpr const char* DESCRIPTION = "fb_description";
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using AppEvent = AnalyticsEvent;

    static void LogEvent(const std::string& name, double value = 1, Parameters parameters = {});
    // Without a value the event counts 1.
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt, Parameters parameters = {});
    // The common shape: a value and exactly the content id and description parameters.
    static void LogAppEvent(std::string_view name, float valueToSum, std::string contentId, std::string description);

    // A global recording, for tests that start and stop it around a case.
    static void StartRecording();
    static void StopRecording();
    static const std::vector<AnalyticsEvent>& Recorded();
    static void ClearRecorded();
    static inline bool writeFile = true;

    // Collects every event logged while it lives, in order.
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        const std::vector<AnalyticsEvent>& Events() const { return events; }
        std::vector<std::string> Names() const;
        int Count(std::string_view name) const;
        void Clear() { events.clear(); }

    private:
        friend class Analytics;
        std::vector<AnalyticsEvent> events;
    };

private:
    static std::vector<Recorder*>& Recorders();
};

}  // namespace engine
