#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

namespace QuillFramework::Auth {

// Says whether the auth server answers at an address, before the app asks it for anything.
class NetworkStatus {
public:
    static constexpr float TIMEOUT_SECONDS = 10;

    explicit NetworkStatus(engine::HttpClient* http = nullptr) : client(http ? http : &engine::HttpClient::Shared()) {}
    // True when the address answers with a success status.
    engine::Task<bool> StartCheck(std::string url);

private:
    engine::HttpClient* client;
};

}  // namespace QuillFramework::Auth
