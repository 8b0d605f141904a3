#include "auth/DeepLinkManager.h"

#include "auth/SupabaseManager.h"
#include "auth/gotrue/UrlText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/DeepLinkSource.h"

namespace QuillFramework::Auth {

void DeepLinkManager::Awake() {
    if (!engine::ClaimSingleton(Instance, this)) return;
    engine::Handle<DeepLinkManager> self(this);
    activationId = engine::DeepLinkSource::Activated().Subscribe([self](std::string url) {
        if (self) engine::StartTask(self->OnDeepLinkActivated(std::move(url)), self->Anchor());
    });
    const std::string& launch = engine::DeepLinkSource::LaunchUrl();
    if (launch.empty()) {
        deeplinkURL = NO_LINK;
    } else if (launch.size() > engine::DeepLinkSource::MAX_LINK_BYTES) {
        // Held to the limit of links reaching the running app: a link is an address, never a payload.
        deeplinkURL = NO_LINK;
        engine::Log::Warning("A link longer than the limit was refused");
    } else {
        engine::StartTask(OnDeepLinkActivated(launch), Anchor());
    }
    engine::DontDestroyOnLoad(gameObject);
}

void DeepLinkManager::OnDestroy() {
    // A copy that did not become the singleton left Awake before subscribing, so it has no
    // activation to remove.
    if (Instance != this) return;
    engine::DeepLinkSource::Activated().Unsubscribe(activationId);
    engine::ReleaseSingleton(Instance, this);
}

std::string DeepLinkManager::ItemOf(const std::string& url) {
    const auto at = url.find(ITEM_MARK);
    // The mark is six characters long, so "shop_tailor?item=hat" gives "hat".
    return at == std::string::npos ? std::string() : url.substr(at + std::string(ITEM_MARK).size());
}

void DeepLinkManager::Note(const std::string& url) {
    deeplinkURL = url;
    engine::Log::Info("url: " + engine::Log::Escape(Supabase::Gotrue::UrlText::WithoutQueryAndFragment(url)));
}

engine::Routine DeepLinkManager::OnDeepLinkActivated(std::string url) {
    Note(url);
    // The tests run in order and the first match wins: a link holding both "login-callback" and
    // "shop_tailor" is treated as a sign-in.
    if (url.find(LOGIN_CALLBACK) != std::string::npos) {
        auto login = OnLoginCallback(url);
        co_await login;
    } else if (url.find(SHOP_TAILOR) != std::string::npos) {
        OnShopTailorCallback(url);
    } else if (url.find(MINI_GAME) != std::string::npos) {
        OnMinigameCallback(url);
    }
}

void DeepLinkManager::OnMinigameCallback(const std::string&) {}
void DeepLinkManager::OnShopTailorCallback(const std::string&) {}

engine::Routine DeepLinkManager::OnLoginCallback(std::string url) {
    auto finish = FinishSignIn(std::move(url));
    co_await finish;
}

engine::Routine DeepLinkManager::FinishSignIn(std::string url) {
    const auto published = [] { return !SupabaseManager::Instance || SupabaseManager::Instance->Supabase() != nullptr; };
    if (!published()) {
        // A link that started the app comes before the auth set-up ends (its OnInitialize).
        engine::Log::Info("The sign-in link waits for the auth set-up");
        auto wait = engine::WaitUntil(published);
        co_await wait;
    }
    SupabaseManager* manager = SupabaseManager::Instance;
    if (!manager || !manager->Supabase()) {
        engine::Log::Error("The sign-in link cannot be finished: there is no auth service");
        co_return;
    }
    auto exchange = manager->Supabase()->GetSessionFromUrl(std::move(url), true);
    const auto result = co_await exchange;
    if (result.ok()) co_return;
    engine::Log::Error("The sign-in link could not be finished: " + engine::Log::Escape(result.error->message));
    // The player came back from the browser to the login panel: say there why nothing happened.
    if (SupabaseManager* now = SupabaseManager::Instance) now->ReportFailure(*result.error);
}

}  // namespace QuillFramework::Auth
