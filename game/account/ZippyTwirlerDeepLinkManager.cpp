/*
 * Routes an incoming link by the marker text found in it: a sign-in callback, a tailor shop link
 * or a minigame link; a link with none of them is just noted. A sign-in is finished within the
 * routine itself. The two game links start a routine of their own, which waits for the catalogue,
 * looks up the scene object it needs and gives up with a warning when that is missing.
 */
#include "game/account/ZippyTwirlerDeepLinkManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/os/InAppBrowser.h"
#include "game/account/WebviewManager.h"
#include "game/arcade/selector/MinigameSelector.h"
#include "game/core/AssetsManager.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/tailor/TailorShopHandler.h"

// The address is taken by value because the routine can be suspended while the caller's string
// goes away. The markers are tried in order and the first match wins, so a link holding both the
// login and the minigame marker is a sign-in.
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

// "suika" is tested first, so a link naming both games opens Suika, as does one naming neither; a
// link with "slot" alone gives the slot machine.
Minigame ZippyTwirlerDeepLinkManager::GameOf(const std::string& url) {
    if (url.find("suika") != std::string::npos) return Minigame::Suika;
    if (url.find("slot") != std::string::npos) return Minigame::SlotMachine;
    return Minigame::Suika;
}

void ZippyTwirlerDeepLinkManager::OnShopTailorCallback(const std::string& url) { StartCoroutine(WaitForCatalogueThenOpenTailor(ItemOf(url))); }

// Also false while there is no AssetsManager, so ask after the catalogue has loaded. The match is
// exact and case counts; null groups are passed over.
bool ZippyTwirlerDeepLinkManager::IsCustomCostume(const std::string& packID) {
    if (!AssetsManager::Instance || packID.empty()) return false;
    const auto& groups = AssetsManager::Instance->orderClothingGroups;
    return std::any_of(groups.begin(), groups.end(), [&](const auto& group) { return group && group->packID == packID; });
}

engine::Routine ZippyTwirlerDeepLinkManager::WaitForCatalogueThenOpenTailor(std::string itemID) {
    // The instance is looked up afresh at each check, since the link may arrive before the
    // AssetsManager exists.
    auto loaded = engine::WaitUntil([] { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; });
    co_await loaded;
    auto* tailor = engine::SceneManager::FindObjectOfType<TailorShopHandler>(true);
    if (!tailor) {
        engine::Log::Warning("No tailor shop here; the link to item '" + engine::Log::Escape(itemID) + "' is ignored");
        co_return;
    }
    // A link names its costume from outside: only a custom costume of the catalogue is scrolled to.
    if (!IsCustomCostume(itemID)) {
        engine::Log::Warning("The link's item '" + engine::Log::Escape(itemID) + "' is no custom costume; the tailor shop opens at the top");
        // An unknown item does not stop the shop from opening: it goes on with an empty id.
        itemID.clear();
    }
    tailor->StartCoroutine(tailor->OpenShop(itemID));
}

void ZippyTwirlerDeepLinkManager::OnMinigameCallback(const std::string& url) {
    StartCoroutine(WaitForCatalogueThenOpen(GameOf(url)));
}

engine::Routine ZippyTwirlerDeepLinkManager::WaitForCatalogueThenOpen(Minigame game) {
    auto loaded = engine::WaitUntil([] { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; });
    co_await loaded;
    // Looked up after the wait, not before it, so that the selector is one that exists when it is
    // used.
    auto* selector = engine::SceneManager::FindObjectOfType<MinigameSelector>(true);
    if (!PanelSwitcher::Instance || !selector) {
        engine::Log::Warning(std::string("No minigame selector here; the link to ") + NameOf(game) + " is ignored");
        co_return;
    }
    PanelSwitcher::Instance->OpenPlayModeSelectPanel();
    selector->SelectGameMode(game);
}
