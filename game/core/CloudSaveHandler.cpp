#include "game/core/CloudSaveHandler.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/core/GameDataJson.h"

namespace supabase::QuillFramework::Scripts::SaveLoadSystem {
namespace {
// The service's own words when it gives any, else the transport's.
std::string Failure(const engine::HttpResponse& response) {
    // Parsing with exceptions off turns a body that is not JSON into a discarded value. It is not
    // an object, so the transport's error is used.
    const auto reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_object() && reply.contains("message") && reply["message"].is_string())
        return response.error + ": " + reply["message"].get<std::string>();
    return response.error.empty() ? std::string("no reply") : response.error;
}
}  // namespace

CloudSaveHandler::CloudSaveHandler(std::string host, engine::HttpClient* http_) : http(http_) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    // An empty host, or one made only of slashes, leaves BASE_PATH empty, which Save and Load take
    // as offline.
    if (!host.empty()) BASE_PATH = host + "/v1/storage";
}

// The record goes out twice, as "item" and as "data"; ReadLoadReply reads it back from "data".
std::string CloudSaveHandler::CreatePayloadForSaving(const GameData& gameData) const {
    nlohmann::ordered_json body;
    body["app_id"] = engine::Application::IDENTIFIER;
    body["item"] = GameDataJson::ToJson(gameData);
    body["data"] = body["item"];
    const std::string text = body.dump();
    engine::Log::Info(text);
    return text;
}

std::string CloudSaveHandler::CreatePayloadForLoading() const {
    nlohmann::ordered_json body;
    // The body names only the app; the player is identified by the bearer token in the header.
    body["app_id"] = engine::Application::IDENTIFIER;
    return body.dump();
}

engine::HttpRequest CloudSaveHandler::Request(const char* path, const std::string& accessToken, std::string body) const {
    engine::HttpRequest request;
    request.method = "POST";
    // The path has to begin with a slash, since BASE_PATH ends without one.
    request.url = BASE_PATH + path;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + accessToken}};
    request.body = std::move(body);
    return request;
}

// Both arguments are taken by value: the coroutine is suspended during the request, and a
// reference could outlive the caller's object.
engine::Task<CloudSaveHandler::SaveResult> CloudSaveHandler::Save(GameData gameData, std::string accessToken) {
    if (BASE_PATH.empty()) co_return SaveResult{false, "the storage service is offline"};
    if (accessToken.empty()) co_return SaveResult{false, "not signed in"};
    engine::HttpClient& client = http ? *http : engine::HttpClient::Shared();
    auto fetch = client.Fetch(Request(SAVE_PATH, accessToken, CreatePayloadForSaving(gameData)));
    const engine::HttpResponse response = co_await fetch;
    // A completed request can still fail by status: 204 passes, 301 and 404 do not.
    if (!response.Succeeded() || response.status < 200 || response.status >= 300) co_return SaveResult{false, Failure(response)};
    engine::Log::Info("save sucessfully");
    co_return SaveResult{true, ""};
}

engine::Task<CloudSaveHandler::LoadResult> CloudSaveHandler::Load(std::string accessToken) {
    if (BASE_PATH.empty()) co_return LoadResult{std::nullopt, "the storage service is offline"};
    if (accessToken.empty()) co_return LoadResult{std::nullopt, "not signed in"};
    engine::HttpClient& client = http ? *http : engine::HttpClient::Shared();
    auto fetch = client.Fetch(Request(LOAD_PATH, accessToken, CreatePayloadForLoading()));
    const engine::HttpResponse response = co_await fetch;
    if (!response.Succeeded() || response.status < 200 || response.status >= 300) co_return LoadResult{std::nullopt, Failure(response)};
    engine::Log::Info(engine::Log::Escape(response.body));
    co_return ReadLoadReply(response.body);
}

CloudSaveHandler::LoadResult CloudSaveHandler::ReadLoadReply(std::string_view body) {
    if (body.size() > MAX_REPLY_BYTES) return {std::nullopt, "the reply is too large"};
    const auto reply = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!reply.is_array()) return {std::nullopt, "the reply is not a list"};
    if (reply.empty()) return {};
    const auto& entry = reply.front();
    if (!entry.is_object() || !entry.contains("data") || !entry["data"].is_object()) return {std::nullopt, "the reply holds no record"};
    try {
        GameData data = GameDataJson::FromJson(entry["data"]);
        // The save file's own check: a record unfit to replace the live one.
        if (std::string problem = GameDataJson::Problem(data); !problem.empty()) return {std::nullopt, problem};
        return {std::move(data), ""};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace supabase::QuillFramework::Scripts::SaveLoadSystem
