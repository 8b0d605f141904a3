#include "engine/net/HttpFramePump.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace engine {

HttpFramePump::HttpFramePump() {
    // The hook dies with the runtime's hook table, which the runtime only runs while this service lives.
    if (Runtime* runtime = Runtime::Instance()) runtime->AddHook(FramePhase::Input, [this] { Pump(); });
}

void HttpFramePump::Enlist(HttpClient& client) {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) return;
    auto& pump = runtime->Service<HttpFramePump>();
    if (std::find(pump.clients.begin(), pump.clients.end(), &client) == pump.clients.end())
        pump.clients.push_back(&client);
}

void HttpFramePump::Discharge(HttpClient& client) {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) return;
    if (auto* pump = runtime->FindService<HttpFramePump>()) std::erase(pump->clients, &client);
}

void HttpFramePump::Pump() {
    // A completion may enlist or discharge clients; pump the ones present when the frame began.
    const auto snapshot = clients;
    for (HttpClient* client : snapshot)
        if (std::find(clients.begin(), clients.end(), client) != clients.end()) client->Pump();
}

}  // namespace engine
