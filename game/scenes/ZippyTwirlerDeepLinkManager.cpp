/*
 * Routes a deep link by the first known marker found in its text. A login callback closes the
 * browser before the sign-in is finished, a tailor-shop link only leaves a warning, and a minigame
 * link starts a coroutine that opens the play-mode panel and selects the game. A link with none of
 * the markers goes no further than Note.
 */
#include "game/scenes/ZippyTwirlerDeepLinkManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/os/InAppBrowser.h"
#include "game/account/WebviewManager.h"
#include "game/arcade/selector/MinigameSelector.h"
#include "game/core/AssetsManager.h"
#include "game/core/ui/PanelSwitcher.h"

engine::Routine ZippyTwirlerDeepLinkManager::OnDeepLinkActivated(std::string url) {
    Note(url);
    if (url.find(LOGIN_CALLBACK) != std::string::npos) {
        if (WebviewManager::instance) WebviewManager::instance->CloseSafeBrowsing();
        else engine::InAppBrowser::Close();
        auto finish = FinishSignIn(std::move(url));
        co_await finish;
    } else if (url.find(SHOP_TAILOR) != std::string::npos) {
        OnShopTailorCallback(url);
    } else if (url.find(MINI_GAME) != std::string::npos) {
        OnMinigameCallback(url);
    }
}

// A link that names both games gives Suika, because that name is tested first; one that names
// neither falls back to Suika too.
Minigame ZippyTwirlerDeepLinkManager::GameOf(const std::string& url) {
    if (url.find("suika") != std::string::npos) return Minigame::Suika;
    if (url.find("slot") != std::string::npos) return Minigame::SlotMachine;
    return Minigame::Suika;
}

void ZippyTwirlerDeepLinkManager::OnShopTailorCallback(const std::string& url) {
    // This build has no tailor shop to open.
    engine::Log::Warning("The tailor shop is not available; the link to item '" + ItemOf(url) + "' is ignored");
}

void ZippyTwirlerDeepLinkManager::OnMinigameCallback(const std::string& url) {
    StartCoroutine(WaitForCatalogueThenOpen(GameOf(url)));
}

engine::Routine ZippyTwirlerDeepLinkManager::WaitForCatalogueThenOpen(Minigame game) {
    // A link can arrive before AssetsManager exists, so a null Instance counts as not loaded yet.
    // The wait has no time limit.
    auto loaded = engine::WaitUntil([] { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; });
    co_await loaded;
    // Looked up after the wait, so that the selector belongs to the scene present now and not to
    // the one the link arrived in.
    auto* selector = engine::SceneManager::FindObjectOfType<MinigameSelector>(true);
    if (!PanelSwitcher::Instance || !selector) {
        engine::Log::Warning(std::string("No minigame selector here; the link to ") + NameOf(game) + " is ignored");
        co_return;
    }
    PanelSwitcher::Instance->OpenPlayModeSelectPanel();
    selector->SelectGameMode(game);
}
