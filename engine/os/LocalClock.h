#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's wall clock in local time, and one fixed text form of it that reads back the same
// whatever the device's language or region ("2026-12-27 18:07:54").
class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Tests set the clock; empty is the real one.
    static inline std::function<TimePoint()> nowOverride;

    static std::string Format(TimePoint time);
    // Nothing for text that is not a whole date and time in the form above.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace engine
