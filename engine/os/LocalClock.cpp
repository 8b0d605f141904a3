/*
 * Reads the wall clock, or the override when one is set, and converts time points to and from a
 * fixed local-time text. The text holds whole seconds and no time zone, so Parse reads it in the
 * zone the device has at that moment.
 */
#include "engine/os/LocalClock.h"

#include <cstdio>
#include <ctime>

namespace engine {

LocalClock::TimePoint LocalClock::Now() {
    if (nowOverride) return nowOverride();
    return std::chrono::system_clock::now();
}

std::string LocalClock::Format(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Six ints of at most 11 characters, five separators and the terminator need 72 bytes, so even
    // odd values fit.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return text;
}

std::optional<LocalClock::TimePoint> LocalClock::Parse(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string copy(text);
    int year, month, day, hour, minute, second;
    char tail;
    // Exactly six conversions must succeed; a leftover character would fill `tail` and make it
    // seven.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1900) return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Minus one lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime folds 31 February into March; such a text was never written by Format.
    if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace engine
