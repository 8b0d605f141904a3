/*
 * Reads a date text by fixed positions into UTC seconds, and builds the day label and the sort
 * order on that one reading. Parse moves left to right through the date, then an optional time,
 * fraction and zone, and returns as soon as a stage ends the text or does not fit. Day and Earlier
 * both go through Parse, so they agree on which texts count as dates.
 */
#include "game/tailor/ServiceDate.h"

#include <cctype>

namespace {
// The length is tested before any character is read, so callers may ask beyond the end and get
// false.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, which puts the leap day last: 1 March gives day 0 of the
    // year and 1 January gives 306.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table needs a month from 1 to 12, so Parse tests the month before it calls this.
    return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

std::optional<std::int64_t> ServiceDate::Parse(std::string_view text) {
    int y, mo, d;
    if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' || !Digits(text, 8, 2, d))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
    std::int64_t seconds = DaysFromCivil(y, mo, d) * 86400;
    std::size_t at = 10;
    if (at == text.size()) return seconds;
    if (text[at] != 'T' && text[at] != ' ') return std::nullopt;
    int h, mi, s = 0;
    if (!Digits(text, at + 1, 2, h) || text.size() < at + 6 || text[at + 3] != ':' || !Digits(text, at + 4, 2, mi)) return std::nullopt;
    at += 6;
    if (at < text.size() && text[at] == ':') {
        if (!Digits(text, at + 1, 2, s)) return std::nullopt;
        at += 3;
        if (at < text.size() && text[at] == '.') {
            std::size_t end = at + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end == at + 1) return std::nullopt;
            at = end;
        }
    }
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (h > 23 || mi > 59 || s > 60) return std::nullopt;
    seconds += h * 3600 + mi * 60 + s;
    if (at == text.size()) return seconds;
    if (text[at] == 'Z' && at + 1 == text.size()) return seconds;
    if (text[at] != '+' && text[at] != '-') return std::nullopt;
    int oh, om = 0;
    if (!Digits(text, at + 1, 2, oh)) return std::nullopt;
    std::size_t rest = at + 3;
    if (rest < text.size() && text[rest] == ':') ++rest;
    if (rest < text.size() && (!Digits(text, rest, 2, om) || rest + 2 != text.size())) return std::nullopt;
    if (oh > 14 || om > 59) return std::nullopt;
    // Local time is ahead of UTC for a plus sign, so the offset is subtracted: 10:20 at "+02:00"
    // gives 7200 here and comes out as 08:20 UTC.
    const int offset = (oh * 3600 + om * 60) * (text[at] == '+' ? 1 : -1);
    return seconds - offset;
}

std::string ServiceDate::Day(std::string_view text) {
    if (!Parse(text)) return std::string(text);
    return std::string(text.substr(0, 10));
}

bool ServiceDate::Earlier(std::string_view a, std::string_view b) {
    const auto x = Parse(a), y = Parse(b);
    // Testing the second text first makes two unreadable texts equal, as a sort's comparison
    // requires.
    if (!y) return false;
    if (!x) return true;
    return *x < *y;
}
