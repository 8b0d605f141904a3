#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Records every log line written while it lives (and keeps standard error quiet).
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(const std::string& fragment) const;
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    int sinkId;
};

}  // namespace testsupport
