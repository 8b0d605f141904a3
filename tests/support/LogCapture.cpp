/*
 * Collects log lines through a sink that lives as long as the object, so a test can search them
 * afterwards. The callback and the queries share one mutex over the list.
 */
#include "tests/support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    engine::Log::SetStderr(false);
    // The callback holds this object's address, so the destructor must remove the sink before the
    // list goes away.
    sinkId = engine::Log::AddSink([this](engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex);
        lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveSink(sinkId);
    engine::Log::SetStderr(true);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

// Takes no lock itself: Count locks the mutex, and std::mutex cannot be locked twice by one
// thread.
bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(mutex);
    for (auto& l : lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(const std::string& fragment) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace testsupport
