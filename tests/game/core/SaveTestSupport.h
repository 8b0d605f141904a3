/*
 * Shared helpers for the save and game data tests: they search captured log lines by level and
 * text, move raw bytes to and from files, and name table cases.
 */
#pragma once
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using testsupport::LogCapture;
using testsupport::TempDataDir;

// A line logged at that level with exactly that text.
inline bool HasLine(const LogCapture& log, engine::LogLevel level, const std::string& text) {
    // Held in a local so that begin() and end() come from one container, even if each call to
    // Lines() builds a new one.
    const auto lines = log.Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.level == level && l.text == text; });
}

// Calling rfind with position 0 can match only at the start, which makes it a prefix test.
inline bool HasLineStarting(const LogCapture& log, engine::LogLevel level, const std::string& start) {
    const auto lines = log.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.level == level && l.text.rfind(start, 0) == 0; });
}

inline int CountLevel(const LogCapture& log, engine::LogLevel level) {
    const auto lines = log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.level == level; }));
}

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps each byte as it is. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // Replaces any earlier content; the folder must already exist, as a stream does not create
    // one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names table cases after their `name` field.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};
