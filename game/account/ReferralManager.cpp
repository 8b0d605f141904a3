/*
 * Loads the player's own referral code and redeems a friend's, each as a coroutine that waits for
 * the storage service. Both need a signed-in player's token and build their call through Request.
 * Reload writes to the code label, while Redeem reports through the message label and its two
 * events. Widgets may be null, in which case that output is skipped.
 */
#include "game/account/ReferralManager.h"

#include <nlohmann/json.hpp>

#include "auth/SupabaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSettings.h"
#include "engine/ui/RichText.h"
#include "game/core/ui/IAPLoadingOverlay.h"

namespace QuillFramework::Referral {
namespace {
// The signed-in player's token; none when not signed in.
std::optional<std::string> Token() {
    auto* manager = QuillFramework::Auth::SupabaseManager::Instance;
    if (!manager || !manager->IsSingedIn()) return std::nullopt;
    return manager->GetAccessToken();
}
}  // namespace

void ReferralManager::Awake() {
    Instance = this;
    // An address set beforehand wins over the setting. Trailing slashes are then cut, as Request
    // simply appends the path.
    if (serverUrl.empty()) serverUrl = engine::ServiceSettings::Get(engine::ServiceSettings::STORAGE_URL);
    while (!serverUrl.empty() && serverUrl.back() == '/') serverUrl.pop_back();
}

void ReferralManager::OnDestroy() {
    // A newer manager may have taken over Instance, and it must not be cleared by the old one.
    if (Instance == this) Instance = nullptr;
}

void ReferralManager::ReloadReferralCode() { StartCoroutine(Reload()); }

// Without an input field an empty code is sent on, not dropped.
void ReferralManager::OnButtonRedeemCodeClick() { RedeemCode(referralCodeInputField ? referralCodeInputField->text() : std::string()); }

void ReferralManager::RedeemCode(const std::string& referralCode) { StartCoroutine(Redeem(referralCode)); }

engine::HttpRequest ReferralManager::Request(const std::string& method, const std::string& path, const std::string& token) const {
    engine::HttpRequest request;
    request.method = method;
    request.url = serverUrl + path;
    request.timeoutSeconds = TIMEOUT_SECONDS;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token}};
    return request;
}

void ReferralManager::ShowMessage(const std::string& text) {
    if (messageOutput) messageOutput->text = engine::RichText::Escape(text);
}

engine::Routine ReferralManager::Reload() {
    const auto token = Token();
    if (!token) {
        engine::Log::Info(NOT_SIGNED_IN);
        co_return;
    }
    if (serverUrl.empty()) {
        engine::Log::Warning("The storage service is not set; no referral code to show");
        if (userReferralCodeUI) userReferralCodeUI->text = "";
        co_return;
    }
    if (userReferralCodeUI) userReferralCodeUI->text = "Loading...";
    engine::HttpClient& http = httpClient ? *httpClient : engine::HttpClient::Shared();
    auto fetch = http.Fetch(Request("GET", GET_CODE_PATH, *token));
    const engine::HttpResponse response = co_await fetch;
    std::string shown;
    if (response.Succeeded()) {
        // Exceptions are off: an unreadable body gives a value that is not an array, so the label
        // ends up empty.
        const auto list = nlohmann::json::parse(response.body, nullptr, false);
        if (list.is_array()) {
            for (const auto& entry : list) {
                // A missing app_id counts as null and never matches. The first entry for this app
                // decides, even if it has no usable code, because the loop stops there.
                if (!entry.is_object() || entry.value("app_id", nlohmann::json()) != engine::Application::IDENTIFIER) continue;
                const auto code = entry.find("referral_code");
                if (code != entry.end() && code->is_string()) shown = engine::RichText::Escape(code->get<std::string>()) + SHARE_LINE;
                break;
            }
        }
    } else {
        engine::Log::Warning("Could not load the referral code: " + engine::Log::Escape(response.error));
    }
    // Also reached after a failure, so "Loading..." does not stay on screen.
    if (userReferralCodeUI) userReferralCodeUI->text = shown;
}

// Takes the code by value, because the coroutine goes on after the caller's string may be gone.
engine::Routine ReferralManager::Redeem(std::string referralCode) {
    const auto token = Token();
    if (!token) {
        ShowMessage(NOT_SIGNED_IN);
        engine::Log::Info(NOT_SIGNED_IN);
        OnReferralCodeRedeemedFailed.Invoke(NOT_SIGNED_IN);
        co_return;
    }
    // Off until the reply is in, so a second tap cannot send the code twice.
    if (redeemButton) redeemButton->interactable = false;
    engine::HttpRequest request = Request("POST", ADD_PRESENTEE_PATH, *token);
    // Key order as the service expects it: the code first.
    nlohmann::ordered_json body;
    body["referral_code"] = referralCode;
    body["app_id"] = engine::Application::IDENTIFIER;
    request.body = body.dump();
    engine::HttpResponse response;
    // A missing address is turned into a failed response, so it runs through the same ending as a
    // network error and the button is enabled again.
    if (serverUrl.empty()) {
        response.error = "the storage service is not set";
    } else {
        // Lives until the end of this block, so it spans the whole wait for the reply.
        const IAPLoadingOverlay::Busy busy;
        engine::HttpClient& http = httpClient ? *httpClient : engine::HttpClient::Shared();
        auto fetch = http.Fetch(std::move(request));
        response = co_await fetch;
    }
    if (redeemButton) redeemButton->interactable = true;

    if (response.Succeeded() && response.status < 400) {
        ShowMessage("Code redeemed successfully");
        OnReferralCodeRedeemed.Invoke();
        co_return;
    }
    // An empty or unreadable body is not an object and falls through to the general message below.
    const auto reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_object() && reply.contains("message") && reply["message"].is_string()) {
        const std::string text = reply["message"];
        ShowMessage(text);
        OnReferralCodeRedeemedFailed.Invoke(text);
        co_return;
    }
    ShowMessage("Something went wrong...");
    // Listeners get the technical error, while the player sees only the general text.
    OnReferralCodeRedeemedFailed.Invoke(response.error);
}

}  // namespace QuillFramework::Referral
