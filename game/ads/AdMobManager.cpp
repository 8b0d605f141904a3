/*
 * Takes an ad unit from consent to payout. Start asks for consent and initialises the service,
 * whose completion loads every unit; a closed ad is dropped and its unit loaded again. Callbacks
 * of the service hop to the main thread through OnMain and carry a handle to the manager, so units
 * are changed on one thread and late answers to a destroyed manager are dropped. Loads are matched
 * to units by number and closes by ad pointer, since a unit may have been moved or reloaded in
 * between.
 */
#include "game/ads/AdMobManager.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/os/ConsentInformation.h"
#include "engine/os/MobileAds.h"
#include "game/ads/ConsentFormManager.h"
#include "game/core/AssetsManager.h"

namespace QuillFramework::GoogleAdmob {
namespace {
using Self = engine::Handle<AdMobManager>;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Culture-aware order for unit names: letters compare without case first; on a tie lower case goes first.
bool CultureLess(const std::string& a, const std::string& b) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    const auto fold = [](const std::string& s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    const std::string fa = fold(a), fb = fold(b);
    if (fa != fb) return fa < fb;
    // Reached when the names differ in case at most. "Reward_a" and "reward_a" fold to the same
    // text and differ first at 'R' against 'r', so "reward_a" sorts first. Identical names give
    // false both ways, as a sort's comparison must.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) != 0;
    return false;
}

// Expects the units already sorted: a name is compared with its next neighbour alone, which finds
// every duplicate only when equal names stand together. The required part may be anywhere in the
// name, and the first fault ends the check.
template <typename Unit>
bool CheckNames(const std::vector<Unit>& units, const char* part, const std::string& fault) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::string& name = units[i].adUnitName;
        if (!Contains(name, part)) {
            engine::Log::Error("AdMobManager: Ad unit name: " + name + fault);
            return false;
        }
        if (i + 1 < units.size() && name == units[i + 1].adUnitName) {
            engine::Log::Error("AdMobManager: Ad unit name: " + name + " is duplicated");
            return false;
        }
    }
    return true;
}

// The result points into the vector, so it holds only until the vector is sorted or resized. With
// duplicate names the first unit is found.
template <typename Unit>
Unit* FindByName(std::vector<Unit>& units, const std::string& name) {
    auto it = std::find_if(units.begin(), units.end(), [&](const Unit& u) { return u.adUnitName == name; });
    return it == units.end() ? nullptr : &*it;
}

// One overload per kind of unit lets the templates below reach the ad without knowing which field
// holds it.
std::shared_ptr<engine::RewardedAd>& AdOf(RewardedAdUnit& unit) { return unit.rewardedAd; }
std::shared_ptr<engine::InterstitialAd>& AdOf(InterstitialAdUnit& unit) { return unit.interstitialAd; }
template <typename Unit>
constexpr bool IS_REWARDED = std::is_same_v<Unit, RewardedAdUnit>;

// The service's callbacks come from its worker thread: only this is done there.
void OnMain(std::function<void()> work) { engine::MainThread::Post(std::move(work)); }
}  // namespace

void AdMobManager::Awake() {
    // A second manager removes just this component and leaves its game object alone.
    if (instance && instance != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    // Done for a root object only; under a parent, the object's lifetime is the parent's.
    if (gameObject && !gameObject->parent()) engine::DontDestroyOnLoad(gameObject);
    if (gameObject) consentFormManager = gameObject->GetComponent<ConsentFormManager>();
}

void AdMobManager::OnDestroy() {
    // A destroyed duplicate must stop here: the initialisation state is static, and clearing it
    // would make the surviving manager initialise again.
    if (instance != this) return;
    instance = nullptr;
    // The run of this manager is over; a new one (a new runtime in tests) starts from nothing.
    isInitialized.reset();
    initializing = false;
}

void AdMobManager::Start() { StartCoroutine(StartRoutine()); }

engine::Routine AdMobManager::StartRoutine() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name == "Gacha")
        while (!AssetsManager::Instance || !AssetsManager::Instance->allAssetsLoaded) co_await engine::NextFrame();

    // Consent already on record lets ads start without waiting for the answer below. Both paths
    // need a consent form manager; without one, this routine does not initialise the service.
    if (consentFormManager && consentFormManager->CanRequestAds()) InitializeGoogleMobileAds();
    if (consentFormManager) {
        Self self(this);
        consentFormManager->GatherConsent([self](std::optional<std::string> error) {
            if (error) engine::Log::Error("Failed to gather consent: " + engine::Log::Escape(*error));
            if (self && self->consentFormManager && self->consentFormManager->CanRequestAds()) self->InitializeGoogleMobileAds();
        });
    }
    SortAndCheckUnits();
}

void AdMobManager::SortAndCheckUnits() {
    const auto byName = [](const auto& a, const auto& b) { return CultureLess(a.adUnitName, b.adUnitName); };
    std::stable_sort(rewardedAdUnits.begin(), rewardedAdUnits.end(), byName);
    std::stable_sort(interstitialAdUnits.begin(), interstitialAdUnits.end(), byName);
    // The rewarded units are checked first, and a fault there skips the interstitial check. A
    // failed check is logged and does not stop the units from loading.
    const bool valid = CheckNames(rewardedAdUnits, "reward", " should contain \"reward\" prefix") &&
                       CheckNames(interstitialAdUnits, "inter", " should contain \"inter\"");
    if (!valid) engine::Log::Error("AdMobManager: Ad unit name is not valid");
}

void AdMobManager::InitializeGoogleMobileAds() {
    if (isInitialized.has_value()) return;
    // Start and the consent answer may both ask; a second initialisation would load every unit twice.
    if (initializing) {
        engine::Log::Info("AdMobManager: initialisation already under way");
        return;
    }
    initializing = true;
    engine::Log::Info("Initializing google mobile ads");
    Self self(this);
    engine::MobileAds::Initialize([self](const engine::InitializationStatus* status) {
        std::vector<std::pair<std::string, bool>> adapters;
        // The status is read inside the service's callback, and plain copies of the names and
        // states go to the main thread, so the pointer is not used after the callback returns.
        if (status)
            for (const auto& [name, adapter] : *status) adapters.emplace_back(name, adapter.InitializationState == engine::AdapterState::Ready);
        const bool ok = status != nullptr;
        OnMain([self, ok, adapters] {
            if (self) self->OnInitializationComplete(ok, adapters);
        });
    });
}

void AdMobManager::OnInitializationComplete(bool ok, const std::vector<std::pair<std::string, bool>>& adapters) {
    // Cleared on success and on failure alike. After a failure isInitialized is unset too, so a
    // later call can try again; after a success its value turns further calls away.
    initializing = false;
    if (!ok) {
        engine::Log::Error("Admob initialization failed");
        isInitialized.reset();
        return;
    }
    for (const auto& [name, ready] : adapters)
        engine::Log::Info("Adapter: " + name + (ready ? " is initialized." : " not ready."));
    engine::Log::Info("Successfully initilize Admob");
    Self self(this);
    engine::MobileAds::RaiseOnMainThread([self] {
        if (!self) return;
        for (auto& unit : self->rewardedAdUnits) self->LoadAd(unit);
        for (auto& unit : self->interstitialAdUnits) self->LoadAd(unit);
    });
    isInitialized = true;
}

// These specialisations must stand before OnLoaded and OnClosed use them: C++ does not allow a
// template to be specialised after a use that would instantiate it.
template <>
std::vector<RewardedAdUnit>& AdMobManager::UnitsOf<RewardedAdUnit>() {
    return rewardedAdUnits;
}
template <>
std::vector<InterstitialAdUnit>& AdMobManager::UnitsOf<InterstitialAdUnit>() {
    return interstitialAdUnits;
}

template <typename Unit>
void AdMobManager::LoadAd(Unit& unit) {
    using Ad = typename std::remove_reference_t<decltype(AdOf(unit))>::element_type;
    // A panel's reload must not fetch ads the player has not been asked about (a first run whose
    // consent update failed, a form not yet answered).
    const bool allowed = consentFormManager ? consentFormManager->CanRequestAds() : engine::ConsentInformation::CanRequestAds();
    if (!allowed) {
        engine::Log::Info("AdMobManager: ads may not be requested yet, so " + unit.adUnitName + " is not loaded");
        return;
    }
    if constexpr (IS_REWARDED<Unit>) engine::Log::Info("Creating and loading rewarded ads");
    // The held ad is destroyed before its replacement is asked for, so a reload leaves the unit
    // empty until the new load answers, even if the old ad was ready to show.
    if (auto& held = AdOf(unit)) {
        held->Destroy();
        held.reset();
    }
    // Both kinds of unit share the counter, and the latest number marks the load the unit waits
    // for. If load 3 is followed by a reload numbered 4, the answer to 3 finds no unit and its ad
    // is destroyed.
    const unsigned loadId = unit.loadId = ++nextLoadId;
    Self self(this);
    Ad::Load(unit.androidAdUnitId, engine::AdRequest{}, [self, loadId](std::shared_ptr<Ad> ad, const engine::AdError* error) {
        std::string text = error ? error->message : std::string();
        OnMain([self, loadId, ad = std::move(ad), text = std::move(text)] {
            if (self) self->template OnLoaded<Unit>(loadId, ad, text);
        });
    });
}

template <typename Unit, typename Ad>
void AdMobManager::OnLoaded(unsigned loadId, std::shared_ptr<Ad> ad, const std::string& error) {
    // A failed load leaves the unit empty and is not retried here; the next reload fills it.
    if (!ad) {
        engine::Log::Error(std::string(IS_REWARDED<Unit> ? "Rewarded" : "interstitial") + " ad failed to load an ad with error : " + engine::Log::Escape(error));
        return;
    }
    auto& units = UnitsOf<Unit>();
    auto it = std::find_if(units.begin(), units.end(), [loadId](const Unit& u) { return u.loadId == loadId; });
    if (it == units.end()) {
        ad->Destroy();  // asked for again meanwhile: the newer load fills the unit
        return;
    }
    AdOf(*it) = ad;
    it->adLoaded = true;
    Self self(this);
    // The pointer serves as an identity to compare, not to call through. Capturing the shared
    // pointer in the ad's own event would make the ad keep itself alive.
    const engine::FullScreenAd* key = ad.get();
    if constexpr (IS_REWARDED<Unit>)
        ad->OnAdFullScreenContentOpened.Subscribe([self] {
            OnMain([self] {
                if (self) self->OnAdOpeningEvent.Invoke();
            });
        });
    // A show that fails ends the ad without a close: whoever waits on the ad must hear it.
    ad->OnAdFullScreenContentFailed.Subscribe([self](const engine::AdError&) {
        OnMain([self] {
            if (self) self->OnAdFailedToShowEvent.Invoke();
        });
    });
    ad->OnAdFullScreenContentClosed.Subscribe([self, key] {
        OnMain([self, key] {
            if (self) self->template OnClosed<Unit>(key);
        });
    });
}

template <typename Unit>
void AdMobManager::OnClosed(const engine::FullScreenAd* ad) {
    auto& units = UnitsOf<Unit>();
    auto it = std::find_if(units.begin(), units.end(), [ad](Unit& u) { return AdOf(u).get() == ad; });
    // No unit matches when a reload has already replaced the ad. Then there is nothing to drop or
    // load, but the close is still announced, so listeners waiting for it go on.
    if (it != units.end()) {
        AdOf(*it)->Destroy();
        AdOf(*it).reset();
        it->adLoaded = false;
        LoadAd(*it);
    }
    OnAdClosedEvent.Invoke();
}

bool AdMobManager::AdAvailable(const std::string& adUnitName) const {
    const auto ready = [&](const auto& units, auto adOf) {
        return std::any_of(units.begin(), units.end(), [&](const auto& u) { return u.adUnitName == adUnitName && adOf(u) && adOf(u)->CanShowAd(); });
    };
    // "reward" is tested before "inter", here and in ShowAds, so a name holding both is looked up
    // among the rewarded units alone. A name with neither is not available.
    if (Contains(adUnitName, "reward")) return ready(rewardedAdUnits, [](const RewardedAdUnit& u) { return u.rewardedAd.get(); });
    if (Contains(adUnitName, "inter")) return ready(interstitialAdUnits, [](const InterstitialAdUnit& u) { return u.interstitialAd.get(); });
    return false;
}

void AdMobManager::ShowAds(const std::string& adUnitName) {
    if (Contains(adUnitName, "reward")) {
        if (RewardedAdUnit* unit = FindByName(rewardedAdUnits, adUnitName)) {
            ShowRewardedAd(*unit);
            return;
        }
    } else if (Contains(adUnitName, "inter")) {
        if (InterstitialAdUnit* unit = FindByName(interstitialAdUnits, adUnitName)) {
            ShowInterstitialAd(*unit);
            return;
        }
    }
    engine::Log::Error("AdMobManager: Can't find ad unit name: " + adUnitName);
}

void AdMobManager::ShowRewardedAd(RewardedAdUnit& unit) {
    if (unit.rewardedAd) {
        Self self(this);
        // The payout works on a copy, because the reward arrives later, when the unit may have
        // been reloaded.
        const AdMobUnit paid = unit;
        unit.rewardedAd->Show([self, paid](const engine::Reward&) {
            OnMain([self, paid] {
                if (!self) return;
                // Paid before the event goes out, so listeners find the reward already granted.
                self->EarnAdReward(paid);
                self->OnUserEarnedRewardEvent.Invoke();
            });
        });
        return;
    }
    // The check keeps a second request from starting a second timer. Without it, a request half a
    // second into the first overlay would see it hidden after another half second by the first
    // timer.
    if (AdLoadingOverlay && !AdLoadingOverlay->activeSelf()) StartCoroutine(ShowAdsLoadingOverlay());
    engine::Log::Error("Rewarded ad is not ready yet.");
}

void AdMobManager::ShowInterstitialAd(InterstitialAdUnit& unit) {
    if (!unit.interstitialAd) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    Self self(this);
    const AdMobUnit paid = unit;
    // An interstitial has no reward callback, so its close is what pays. The subscription must
    // come before Show, or a quick close could be missed.
    unit.interstitialAd->OnAdFullScreenContentClosed.Subscribe([self, paid] {
        OnMain([self, paid] {
            if (self) self->EarnAdReward(paid);
        });
    });
    unit.interstitialAd->Show();
}

// An unknown name is ignored without a log line.
void AdMobManager::ReloadRewardedAd(const std::string& adUnitName) {
    if (RewardedAdUnit* unit = FindByName(rewardedAdUnits, adUnitName)) LoadAd(*unit);
}

void AdMobManager::ReloadRewardedAds() {
    for (auto& unit : rewardedAdUnits) LoadAd(unit);
}

bool AdMobManager::NeedToShowPrivacyButton() const { return consentFormManager && consentFormManager->showPrivacyButton; }

void AdMobManager::OpenPrivacyOptions() {
    if (!consentFormManager) return;
    consentFormManager->ShowPrivacyOption([](std::optional<std::string> error) {
        if (error) engine::Log::Error("Failed to show privacy form: " + engine::Log::Escape(*error));
    });
}

void AdMobManager::ShowAdsLoadingOverlayTesting() { StartCoroutine(ShowAdsLoadingOverlay()); }

engine::Routine AdMobManager::ShowAdsLoadingOverlay() {
    if (!AdLoadingOverlay) co_return;
    // The local pointer makes sure the object that was shown is the one hidden, even if the field
    // is set to another during the wait.
    engine::GameObject* overlay = AdLoadingOverlay;
    overlay->SetActive(true);
    // Real time: the minigames ask for ads while their game time is stopped.
    co_await engine::WaitForSecondsRealtime(LOADING_OVERLAY_SECONDS);
    overlay->SetActive(false);
}

void AdMobManager::EarnAdReward(const AdMobUnit&) { engine::Log::Error("AdMobManager: EarnAdReward should be implemented by the developer"); }

}  // namespace QuillFramework::GoogleAdmob
