#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The analytics front: named app events with an optional value to sum and string parameters. The
// backend writes them to the log; recorders let tests read what was raised.
class Analytics {
public:
    static constexpr const char* CONTENT_ID = "fb_content_id";
    static constexpr const char* DESCRIPTION = "fb_description";

    using Parameters = std::vector<std::pair<std::string, std::string>>;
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
};

}  // namespace engine
