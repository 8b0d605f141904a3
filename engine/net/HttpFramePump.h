#pragma once
#include <vector>

namespace engine {

class HttpClient;

// Pumps the HTTP clients in use once per frame, in the runtime's input phase, so replies are in before the
// main-thread queue and the routines run. A runtime service: it lives and dies with its runtime.
class HttpFramePump {
public:
    HttpFramePump();
    HttpFramePump(const HttpFramePump&) = delete;
    HttpFramePump& operator=(const HttpFramePump&) = delete;

    // Makes the current runtime (if any) pump this client every frame; harmless to repeat.
    static void Enlist(HttpClient& client);
    // Stops pumping a client that is going away.
    static void Discharge(HttpClient& client);

    void Pump();

private:
    std::vector<HttpClient*> clients;
};

}  // namespace engine
