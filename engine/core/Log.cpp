/*
 * Sends each message to standard error, an optional file and registered sinks, all kept in one
 * shared state behind a mutex. The two streams are written under the lock, while sinks are called
 * from a copy after it is released. Text is written as given, so callers pass outside text through
 * Escape first.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::FILE* file = nullptr;
    bool toStderr = true;
};
LogState& State() {
    // Built on first use, so logging works even during static initialisation elsewhere.
    static LogState state;
    return state;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

void Log::Info(std::string_view message) { Write(LogLevel::Log, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The precision bounds the read, because a string_view need not end in a zero byte.
        if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
            // Flushed per message, so the lines written so far outlive a crash of the process.
            std::fflush(s.file);
        }
        // Because of this copy, a sink removed by another thread may still receive a message
        // already under way.
        sinks = s.sinks;
    }
    // Outside the lock, so a sink may log or remove itself.
    const std::string text(message);
    for (auto& [id, sink] : sinks) sink(level, text);
}

std::string Log::Escape(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    for (const char c : outside) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged, which keeps UTF-8 intact.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Doubled, so a backslash in the input cannot be mistaken for an escape made here.
            case '\\': out += "\\\\"; break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    static const char* HEX = "0123456789abcdef";
                    out += "\\x";
                    // High half first: 0x1b gives 1, then 11, which is "b", so "\x1b".
                    out += HEX[byte >> 4];
                    out += HEX[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused after removal.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If opening fails the pointer is null and Write skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetStderr(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

}  // namespace engine
