#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/ReadableTexture.h"
#include "game/scenes/App.h"
#include "tests/support/TempDataDir.h"

extern char** environ;

namespace {
// A virtual X display of our own: Xvfb picks a free display number and tells it through a pipe, so runs
// side by side never share one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid = -1;
            close(fds[0]);
            why = "Xvfb is not installed (./dev installs it)";
            return;
        }
        // Xvfb writes the display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start within 10 seconds";
            return;
        }
        display = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    bool ok() const { return !display.empty(); }

    std::string display;
    std::string why;

private:
    pid_t pid = -1;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : key(name) {
        if (const char* old = std::getenv(name)) before = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (before) setenv(key, before->c_str(), 1);
        else unsetenv(key);
    }

private:
    const char* key;
    std::optional<std::string> before;
};

// Start, make the window taller, then wider (the canvas is 540 x 960 again, letterboxed left and
// right), accept the terms, pull ten, skip to the summary, screenshot, quit. Taps are canvas points.
std::string Script(const std::string& shot) {
    return "frames 20\n"
           "resize 540 1200\n"
           "frames 10\n"
           "resize 900 960\n"
           "wait 14\n"
           "tap 160 356\n"
           "frames 10\n"
           "tap 430 125\n"
           "wait 0.4\n"
           "tap 475 918\n"
           "wait 2\n"
           "screenshot " + shot + "\n"
           "quit\n";
}

// SDL loads the X libraries itself and unloads them at quit; kept loaded, what they keep for the
// process's life is seen as theirs by the leak checker (and suppressed there).
void KeepXLibrariesLoaded() {
    for (const char* lib : {"libX11.so.6", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2", "libGL.so.1",
                            "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}

// The shared gameplay generator starts from the clock; both runs start it from one seed, so they pull
// the same cards.
constexpr uint32_t SEED = 20261227;

int RunApp(bool headless, const testsupport::TempDataDir& dir, const std::string& name) {
    engine::Random::InitState(SEED);
    const std::string data = dir.File(name);
    const std::string script = dir.File(name + ".txt");
    EXPECT_TRUE(engine::Files::WriteAtomic(script, Script(dir.File(name + ".png"))));
    App app({.headless = headless, .dataDir = data, .scriptPath = script});
    return app.Run();
}
}  // namespace

TEST(WindowRun, APullInARealResizedWindowLooksAsItDoesHeadless) {
    testsupport::TempDataDir dir;
    {
        VirtualDisplay x;
        if (!x.ok()) GTEST_SKIP() << "No virtual display, so no window to run: " << x.why;
        ScopedEnv display("DISPLAY", x.display);
        ScopedEnv driver("SDL_VIDEODRIVER", "x11");
        KeepXLibrariesLoaded();
        ASSERT_EQ(RunApp(false, dir, "window"), 0) << *engine::Files::ReadText(dir.File("window/player.log"));
    }
    ASSERT_EQ(RunApp(true, dir, "headless"), 0);

    const auto window = engine::ReadableTexture::LoadPNG(dir.File("window.png"));
    const auto headless = engine::ReadableTexture::LoadPNG(dir.File("headless.png"));
    ASSERT_TRUE(window && headless);
    ASSERT_EQ(window->width(), headless->width());
    ASSERT_EQ(window->height(), headless->height());
    EXPECT_EQ(window->width(), 540);
    int differing = 0;
    for (int y = 0; y < window->height(); ++y)
        for (int x = 0; x < window->width(); ++x) {
            const SDL_Color a = window->GetPixel(x, y), b = headless->GetPixel(x, y);
            if (std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8) ++differing;
        }
    EXPECT_LE(differing, window->width() * window->height() / 200) << "pixels that differ";
    // Both runs reached the summary of the same pull.
    const auto log = engine::Files::ReadText(dir.File("window/player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Screenshot saved to"), std::string::npos);
}
