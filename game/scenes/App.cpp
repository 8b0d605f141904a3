/*
 * Parses the command line and then carries one run of the app from start-up to exit code. Run
 * first settles the data folder, since the link socket and the log both live in it, then tries to
 * hand a link to a running copy, loads the script and starts the platform. Its loop picks a time
 * step, lets the script act, ticks the runtime and waits out the rest of the frame. Quit requests,
 * script results and the frame limit all end in the same teardown.
 */
#include "game/scenes/App.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/os/DeepLinkSource.h"
#include "engine/render/Graphics.h"
#include "engine/ui/ScriptRunner.h"
#include "game/scenes/GameScenes.h"

std::string App::Usage() {
    // The 600 in this text is typed by hand and has to follow DEFAULT_HEADLESS_FRAMES.
    return "usage: zippytwirler [--headless] [--frames N] [--data-dir DIR] [--script FILE] [--url URL]\n"
           "  --headless      run without a window, sound or display (dummy drivers, software renderer)\n"
           "  --frames N      stop after N frames (headless default: 600, none with a script)\n"
           "  --data-dir DIR  keep the save, settings and log in DIR instead of the app's data folder\n"
           "  --script FILE   play the steps of FILE as a player would (tap, drag, type, screenshot, dump, quit)\n"
           "  --url URL       open a link of the app's scheme (handed to the copy already running, if any)\n";
}

std::optional<App::Options> App::ParseArguments(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: in "--frames --headless" the value is
        // "--headless", which then fails the number check.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // The end check turns down "12abc", ec catches text without a number and values too
            // large for int, and n < 1 refuses 0 and negatives.
            if (ec != std::errc() || end != v->data() + v->size() || n < 1) {
                error = "--frames needs a whole number of at least 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            o.scriptPath = *v;
        } else if (a == "--url") {
            const std::string* v = value("--url");
            if (!v || v->empty()) {
                error = "--url needs a link";
                return std::nullopt;
            }
            o.url = *v;
        } else if (a == "--help" || a == "-h") {
            // No options with an empty error marks a request for help, as opposed to a bad flag.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // A scripted run ends with its script.
    if (o.headless && o.frames < 0 && o.scriptPath.empty()) o.frames = DEFAULT_HEADLESS_FRAMES;
    return o;
}

App::App(Options opts) : options(std::move(opts)) {}

App::~App() = default;

int App::Run() {
    // Has to come before the first DataPath() call, because the socket and log paths are built
    // from it.
    if (!options.dataDir.empty()) engine::Files::SetDataPath(options.dataDir);
    std::string error;
    if (!engine::Files::CreateDirectories(engine::Files::DataPath(), &error)) {
        engine::Log::Error("Cannot create the data folder " + engine::Log::Escape(engine::Files::DataPath()) + ": " + engine::Log::Escape(error));
        return 1;
    }
    const std::string linkSocket = engine::Files::Join(engine::Files::DataPath(), LINK_SOCKET);
    // Tried before the log file is set, so a second start that hands its link over leaves without
    // pointing its log at player.log.
    if (!options.url.empty() && engine::DeepLinkSource::SendToRunning(linkSocket, options.url)) {
        engine::Log::Info("The link went to the copy of the app already running");
        return 0;
    }
    engine::DeepLinkSource::SetLaunchUrl(options.url);
    engine::Log::SetFile(engine::Files::Join(engine::Files::DataPath(), "player.log"));
    std::string linkError;
    auto linkListener = engine::DeepLinkSource::Listener::Start(linkSocket, &linkError);
    // A missing listener costs only the links of later starts, so the run goes on.
    if (!linkListener) engine::Log::Warning("Links from a second start will not reach this one: " + engine::Log::Escape(linkError));
    std::optional<engine::ScriptRunner> script;
    if (!options.scriptPath.empty()) {
        std::string why;
        // Loaded before the platform starts, so a bad script can leave with code 2 and has no
        // platform to shut down.
        script = engine::ScriptRunner::Load(options.scriptPath, why);
        if (!script) {
            engine::Log::Error("Cannot run the script: " + engine::Log::Escape(why));
            engine::Log::SetFile("");
            return 2;
        }
    }
    if (!engine::Platform::Init({.headless = options.headless})) return 1;

    int exitCode = 0;
    {
        // Lives in its own block so that it is destroyed before the scene registry is cleared and
        // the platform shut down.
        engine::Runtime runtime;
        runtime.pollSdlEvents = true;
        // One draw and present a frame, screenshots read before the present.
        engine::Graphics::letterboxColor = {12 / 255.0f, 14 / 255.0f, 28 / 255.0f, 1};
        engine::Graphics::EnsureBound();

        // The registry must be filled before scene 0 can be loaded by its index.
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow(0);

        // Read after the scene has loaded, which keeps the loading time out of the first step.
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        bool scripted = script.has_value();
        for (int frame = 0; !runtime.quitRequested(); ++frame) {
            // With --frames 3, frames 0, 1 and 2 are ticked and the run stops here at 3. A script
            // still playing at that point counts as failed.
            if (options.frames > 0 && frame >= options.frames) {
                if (scripted) {
                    engine::Log::Error("Script stopped at line " + std::to_string(script->currentLine()) + ": the run ended after " +
                                       std::to_string(options.frames) + " frames");
                    exitCode = 1;
                }
                // The end of a fixed run is the platform's quit, with everything a quit does.
                runtime.RequestQuit();
                break;
            }
            float dt = FIXED_DT;
            if (!options.headless) {
                const Uint64 now = SDL_GetPerformanceCounter();
                // A script plays the same in a window as headless: its frames are fixed steps too.
                if (!scripted) dt = std::min(static_cast<float>((now - last) / frequency), 0.1f);  // a stall must not jump the game
                // Also the start of this frame for the wait after Tick, so it is updated in
                // scripted runs too.
                last = now;
            }
            if (scripted) {
                const auto status = script->BeginFrame(runtime, dt);
                if (status == engine::ScriptRunner::Status::Failed) {
                    exitCode = 1;
                    runtime.RequestQuit();
                    break;
                }
                if (status == engine::ScriptRunner::Status::Finished) {
                    scripted = false;
                    // The script may have asked for the quit itself; leaving here avoids one more
                    // tick.
                    if (runtime.quitRequested()) break;
                    // Headless, the end of the script is the end of the run; a window stays open to play on.
                    if (options.headless) {
                        runtime.RequestQuit();
                        break;
                    }
                }
            }
            runtime.Tick(dt);
            if (!options.headless && engine::Time::targetFrameRate > 0) {
                const double budget = 1.0 / engine::Time::targetFrameRate;
                const double spent = (SDL_GetPerformanceCounter() - last) / frequency;
                // At a target of 60 the budget is about 16.7 ms; after 5 ms of work the wait is 11
                // ms, the fraction being cut. The comparison also keeps a negative number out of
                // the unsigned cast.
                if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            }
        }
        engine::Log::Info("Quit after " + std::to_string(engine::Time::frameCount) + " frames");
    }
    engine::SceneManager::ClearRegistry();
    engine::Platform::Shutdown();
    // The launch link and the log file are set through static calls and outlive this object, so
    // both are reset for any later run in the same process.
    engine::DeepLinkSource::SetLaunchUrl("");
    engine::Log::SetFile("");
    return exitCode;
}
