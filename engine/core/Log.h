#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log, Warning, Error };

// The engine's log: plain sentences to standard error, the data folder's log file and any test sinks.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink. Sinks are called on whichever thread logs.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Opens (appending) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    static void SetStderr(bool enabled);

    // Text from outside (a link, a server's words, a page address) as it may be logged: control
    // characters become escapes ("\n", "\x1b", ...), so it can never start a line of its own.
    static std::string Escape(std::string_view outside);
};

const char* ToString(LogLevel level);

}  // namespace engine
