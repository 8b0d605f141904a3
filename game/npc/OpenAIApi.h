#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"
#include "game/npc/CancellationSource.h"
#include "game/npc/CreateChatCompletionRequest.h"
#include "game/npc/CreateChatCompletionResponse.h"

namespace engine {
class HttpClient;
}

namespace OpenAI {

// The key a request is sent with, and the organisation header (never set by this app).
struct Auth {
    std::string apiKey;
    std::string organization;
};

// Where and how the client talks to the proxy.
struct Configuration {
    Auth auth;
    // The credit service's address; empty means the chat is offline.
    std::string host;
    // Put before the key in the Authorization header; the deployment's setting.
    std::string keyPrefix;
};

// Client of the language-model proxy on the maker's credit service, in the chat-completions format.
// Requests are routines: the component that starts one owns it, and ending it aborts the exchange.
class OpenAIApi {
public:
    static constexpr const char* BASE_PATH = "/api/openai/v1";
    static constexpr const char* COMPLETIONS_PATH = "/chat/completions";
    // A stalled proxy must not hold the chat for ever.
    static constexpr float TIMEOUT_SECONDS = 60;

    using OnComplete = std::function<void(const CreateChatCompletionResponse&)>;
    using OnResponses = std::function<void(const std::vector<CreateChatCompletionResponse>&)>;
    using OnError = std::function<void(const ApiError&)>;
    using TokenSource = std::function<std::string()>;

    // Where a client without a key of its own reads the signed-in player's access token. It is read for
    // every request, so a refreshed token is used at once.
    static inline TokenSource accessTokenSource;

    explicit OpenAIApi(std::string apiKey = "", std::string organization = "");

    Configuration configuration;
    // The client that carries the requests; the app's shared one when none is set.
    engine::HttpClient* httpClient = nullptr;

    // One request, one response: onComplete with the answer, or onError.
    engine::Routine CreateChatCompletion(CreateChatCompletionRequest request, OnComplete onComplete, OnError onError);
    // A streamed request: onResponse gets every chunk parsed so far, each time new lines have arrived;
    // onComplete at "[DONE]" or at the end of the transfer; onError ends it.
    engine::Routine CreateChatCompletionAsync(CreateChatCompletionRequest request, OnResponses onResponse,
                                              std::function<void()> onComplete, OnError onError,
                                              CancellationSource token);

    // The HTTP request for a chat request; none (with the reason) when the chat is offline.
    std::optional<engine::HttpRequest> BuildRequest(const CreateChatCompletionRequest& request, std::string* why) const;

private:
    bool hasOwnKey = false;
};

}  // namespace OpenAI
