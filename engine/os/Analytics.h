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
};

// The analytics stand-in: every event goes as one JSON line to "analytics.jsonl" in the data folder
// and, while recording (tests), into memory; recorders collect the events logged while they live.
class Analytics {
public:
    static constexpr const char* CONTENT_ID = "fb_content_id";
    static constexpr const char* DESCRIPTION = "fb_description";
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void LogEvent(const std::string& name, double value = 1,
                         std::vector<std::pair<std::string, std::string>> parameters = {});
    static void StartRecording();
    static void StopRecording();
    static const std::vector<AnalyticsEvent>& Recorded();
    static void ClearRecorded();
    static inline bool writeFile = true;
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // The same events in the app-event shape: an optional value to sum (none is 1 in the file).
    struct AppEvent {
        std::string name;
        std::optional<float> valueToSum;
        Parameters parameters;

        // The parameter's value; empty when the event has no such parameter.
        std::string Parameter(std::string_view key) const;
        bool operator==(const AppEvent&) const = default;
    };
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt, Parameters parameters = {});
    // The common shape: a value and exactly the content id and description parameters.
    static void LogAppEvent(std::string_view name, float valueToSum, std::string contentId, std::string description);

    // Collects every event logged while it lives, in order.
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        const std::vector<AppEvent>& Events() const { return events; }
        std::vector<std::string> Names() const;
        int Count(std::string_view name) const;
        void Clear() { events.clear(); }

    private:
        friend class Analytics;
        std::vector<AppEvent> events;
    };

private:
    static std::vector<Recorder*>& Recorders();
    static void Write(const std::string& name, std::optional<double> value, const Parameters& parameters);
};

}  // namespace engine
