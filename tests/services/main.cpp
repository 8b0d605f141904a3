// Runs the loopback fakes of the online services until interrupted and prints the settings that point
// the app at them (./dev services).
#include <csignal>
#include <cstdio>
#include <string>

#include "tests/fakes/LocalServices.h"

int main() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before any server thread starts, so the signals come here and nowhere else.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    fakes::LocalServices services;
    std::string error;
    if (!services.StartAll(error)) {
        std::fprintf(stderr, "Cannot start the local services: %s\n", error.c_str());
        return 1;
    }
    std::printf("Local services on 127.0.0.1 (state in memory, gone when they stop). In another shell:\n\n");
    for (const auto& [name, value] : services.Settings()) std::printf("export ZIPPY_%s=%s\n", name.c_str(), value.c_str());
    std::printf("./dev run\n\nSign up in the app with any e-mail address and a password of 6 characters or more.\n"
                "OAuth buttons open the fake's authorize page, which sends the browser back to the app's login-callback address.\n"
                "Press Ctrl+C to stop.\n");
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    services.StopAll();
    return 0;
}
