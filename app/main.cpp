/*
 * Turns the command line into options and runs the app with them; without options the process ends
 * before an App is built.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/scenes/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = App::ParseArguments(args, error);
    if (!options) {
        // No options and no error text counts as success: usage goes to stdout.
        if (error.empty()) {
            std::fputs(App::Usage().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "zippytwirler: %s\n%s", error.c_str(), App::Usage().c_str());
        return 2;
    }
    App app(*options);
    return app.Run();
}
