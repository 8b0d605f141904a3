/*
 * Sends chat requests over HTTP and reports the outcome through callbacks. Both routines build
 * their request with BuildRequest and judge a finished exchange with FailureOf; one waits for the
 * entire reply, the other looks at the received bytes once a frame and passes on a growing list of
 * chunks. A run ends with at most one of onError and onComplete, and a cancelled stream calls
 * neither.
 */
#include "game/npc/OpenAIApi.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "game/npc/ChatStreamReader.h"

namespace OpenAI {
namespace {
ApiError Error(std::string message) {
    ApiError e;
    e.message = std::move(message);
    return e;
}

// What a finished exchange says when it is not a usable answer; none when it is one.
std::optional<ApiError> FailureOf(const engine::HttpResponse& response, nlohmann::json* parsed) {
    // Parsed without exceptions: a body that is not JSON, such as an HTML page, gives a discarded
    // value that is tested further down.
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    // Looked at before the transport result, so a refused request whose body explains itself
    // yields the service's message instead of the general one below.
    if (auto e = CreateChatCompletionResponse::ErrorOf(body)) return e;
    switch (response.result) {
        case engine::HttpResult::Success: break;
        case engine::HttpResult::TimedOut: return Error("The chat service did not answer in time.");
        case engine::HttpResult::ProtocolError: return Error("The chat service refused the request: " + response.error);
        case engine::HttpResult::ConnectionError: return Error("The chat service could not be reached: " + response.error);
    }
    // Reached only on transport success. An empty body also fails to parse, so it is tested first
    // to get its own message.
    if (response.body.empty()) return Error("The chat service sent an empty reply.");
    if (body.is_discarded()) return Error("The chat service's reply is not JSON.");
    // Written only for a usable answer; on a failure the caller's value stays as it was.
    if (parsed) *parsed = body;
    return std::nullopt;
}
}  // namespace

// hasOwnKey is set in the initializer list, before the body moves the key away.
OpenAIApi::OpenAIApi(std::string apiKey, std::string organization) : hasOwnKey(!apiKey.empty()) {
    configuration.auth = {std::move(apiKey), std::move(organization)};
}

std::optional<engine::HttpRequest> OpenAIApi::BuildRequest(const CreateChatCompletionRequest& request,
                                                           std::string* why) const {
    // The one case without a request, and the one in which `why` is filled.
    if (configuration.host.empty()) {
        if (why) *why = "The chat service is offline: no address is set.";
        return std::nullopt;
    }
    std::string key = configuration.auth.apiKey;
    if (!hasOwnKey) {
        // The source is asked again for each request, so a token that has changed since the last
        // one is picked up.
        key = accessTokenSource ? accessTokenSource() : std::string();
        if (key.empty()) engine::Log::Error("Access Token is null");
    }
    engine::HttpRequest http;
    http.method = "POST";
    http.url = configuration.host + BASE_PATH + COMPLETIONS_PATH;
    http.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + configuration.keyPrefix + key}};
    if (!configuration.auth.organization.empty()) http.headers.emplace_back("OpenAI-Organization", configuration.auth.organization);
    // Invalid UTF-8 in a message is written as the replacement character; the default handler
    // would throw here.
    http.body = request.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    http.timeoutSeconds = TIMEOUT_SECONDS;
    return http;
}

// The request and callbacks are taken by value, so they live in the coroutine's frame and stay
// valid across the wait.
engine::Routine OpenAIApi::CreateChatCompletion(CreateChatCompletionRequest request, OnComplete onComplete, OnError onError) {
    std::string why;
    auto http = BuildRequest(request, &why);
    if (!http) {
        if (onError) onError(Error(why));
        co_return;
    }
    auto fetch = (httpClient ? *httpClient : engine::HttpClient::Shared()).Fetch(std::move(*http));
    const engine::HttpResponse response = co_await std::move(fetch);
    engine::Log::Info("Chat reply: " + engine::Log::Escape(response.body));
    nlohmann::json body;
    if (auto failure = FailureOf(response, &body)) {
        if (onError) onError(*failure);
        co_return;
    }
    const auto answer = CreateChatCompletionResponse::FromJson(body);
    if (!answer.warning.empty()) engine::Log::Warning(engine::Log::Escape(answer.warning));
    if (onComplete) onComplete(answer);
}

engine::Routine OpenAIApi::CreateChatCompletionAsync(CreateChatCompletionRequest request, OnResponses onResponse,
                                                     std::function<void()> onComplete, OnError onError,
                                                     CancellationSource token) {
    std::string why;
    auto http = BuildRequest(request, &why);
    if (!http) {
        if (onError) onError(Error(why));
        co_return;
    }
    const auto operation = (httpClient ? *httpClient : engine::HttpClient::Shared()).Send(std::move(*http));
    // Ending this routine (or the token) ends the exchange.
    const std::shared_ptr<void> abort(nullptr, [operation](void*) { operation->Cancel(); });
    // Lives outside the loop because it carries an unfinished line from one frame to the next.
    ChatStreamReader reader;
    // Counts the bytes already fed. ReceivedBody holds everything so far: with 100 consumed and
    // 130 received, the reader gets the last 30.
    std::size_t consumed = 0;
    std::vector<CreateChatCompletionResponse> responses;
    bool notLineByLine = false;
    while (true) {
        if (token.IsCancellationRequested()) co_return;
        // Read before the body: if the exchange is over at this point, the body taken next is
        // complete. In the other order, bytes arriving in between could be missed on the last
        // pass.
        const bool done = operation->Done();
        const std::string& body = operation->ReceivedBody();
        std::vector<std::string> lines;
        if (!notLineByLine) {
            lines = reader.Feed(std::string_view(body).substr(consumed));
            consumed = body.size();
            if (done)
                for (auto& line : reader.Finish()) lines.push_back(std::move(line));
        }
        bool finished = false;
        // Tells whether this pass added chunks, so onResponse runs at most once for them, however
        // many arrived together.
        const std::size_t before = responses.size();
        for (const auto& line : lines) {
            const std::string payload = ChatStreamReader::Payload(line);
            if (payload.empty()) continue;
            if (payload.find("[DONE]") != std::string::npos) {
                // Only noted here, so that chunks parsed earlier in this pass still reach
                // onResponse before onComplete.
                finished = true;
                break;
            }
            const auto chunk = nlohmann::json::parse(payload, nullptr, false);
            if (chunk.is_discarded()) {
                // Not a stream of lines (a whole reply, or an error page): judged as one body once it has ended.
                notLineByLine = true;
                break;
            }
            if (auto e = CreateChatCompletionResponse::ErrorOf(chunk)) {
                if (onError) onError(*e);
                co_return;
            }
            responses.push_back(CreateChatCompletionResponse::FromJson(chunk));
        }
        // Passes the list of all chunks since the start, not just the new ones.
        if (responses.size() > before && onResponse) onResponse(responses);
        if (finished) {
            if (onComplete) onComplete();
            co_return;
        }
        if (done) {
            const engine::HttpResponse& response = operation->Response();
            nlohmann::json whole;
            const auto failure = FailureOf(response, &whole);
            // A proper stream of "data:" lines is not one JSON document, so FailureOf reports a
            // failure for it too. That counts only if the lines were unusable, no chunk came or
            // the exchange failed. Two chunks and a normal end without "[DONE]" therefore
            // complete, while two chunks followed by a timeout end in onError.
            if (failure && (notLineByLine || responses.empty() || !response.Succeeded())) {
                if (onError) onError(*failure);
                co_return;
            }
            if (notLineByLine) {
                // A reply that came as one document is handed over as a single further entry, so
                // the caller handles both forms alike.
                responses.push_back(CreateChatCompletionResponse::FromJson(whole));
                if (onResponse) onResponse(responses);
            }
            if (onComplete) onComplete();
            co_return;
        }
        // Gives the frame back until the next look; without it the loop would spin and block the
        // game.
        co_await engine::NextFrame();
    }
}

}  // namespace OpenAI
