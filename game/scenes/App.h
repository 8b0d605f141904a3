#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

// The whole app: the platform, the runtime, the scenes; runs until quit or for a fixed number of frames.
class App {
public:
    struct Options {
        bool headless = false;
        int frames = -1;  // headless default: 600, none with a script
        std::string dataDir;
        std::string scriptPath;
        // A link to open, as the system hands one over.
        std::string url;
    };

    // Parses the command line; on a bad flag returns nothing and sets `error` to what to print.
    static std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();

    explicit App(Options options);
    ~App();
    // Returns the process exit code.
    int Run();

    static constexpr float FIXED_DT = 1.0f / 60.0f;
    static constexpr int DEFAULT_HEADLESS_FRAMES = 600;
    // In the data folder: the running copy listens there for the links of a second start.
    static constexpr const char* LINK_SOCKET = "links.sock";

private:
    Options options;
};
