#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The tailor service's date texts: ISO 8601 dates and times ("2026-12-01", "2026-12-01T10:20:30",
// a blank for the "T", fractions of a second, "Z" or an offset such as "+02:00").
class ServiceDate {
public:
    // Seconds since the epoch, in UTC; none for a text that is no such date.
    static std::optional<std::int64_t> Parse(std::string_view text);
    // "yyyy-MM-dd" of the date as the service wrote it; the text as it came when it does not parse.
    static std::string Day(std::string_view text);
    // The order of the "Oldest" filter: earliest first, and a text that does not parse before every date.
    static bool Earlier(std::string_view a, std::string_view b);
};
