/*
 * Keeps the coin balance, the coin-to-jade rate and the costumes in the save record in step with
 * the credit service. Start-up waits for the catalogue, adds owned items and then reads the
 * balance; Update repeats those two steps after a later sign-in, and a purchase reads the balance
 * first and the items second. checkBalanceFirstTime marks a balance already read, which lets
 * CheckBalance skip the request; a purchase or a sign-out clears it. The manager can be destroyed
 * while a reply is pending, so the longer coroutines test a handle to it before touching members
 * again.
 */
#include "game/shop/CreditManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSettings.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/shop/ShopProductPreviewPanel.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
constexpr float REWARD_FONT_SIZE = 24;

// Adapts a task to the Routine that StartCoroutine takes and drops its result. The task is held by
// value, so it lives in this coroutine until it has finished.
template <typename T>
engine::Routine Forget(engine::Task<T> task) {
    co_await task;
}

// The pointer leads into the persistence manager's own data, so fetch it again after a suspension
// instead of keeping it. Null means there is no manager or no loaded record.
GameData* Record() {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

// Costumes of other types are still added to the record, but are left out of the reward panel.
bool Announced(ClotheType type) { return type == ClotheType::Head || type == ClotheType::Body || type == ClotheType::Leg; }
}  // namespace

void CreditManager::Awake() {
    // An object that fails the claim builds no apiHandler, which is why Start also returns when
    // Instance is another object.
    if (!engine::ClaimSingleton(Instance, this)) return;
    if (gameObject) engine::DontDestroyOnLoad(gameObject);
    // An address that is already set wins over the one from the service settings.
    if (serverUrl.empty()) serverUrl = engine::ServiceSettings::Get(engine::ServiceSettings::CREDIT_URL);
    // The handler lives inside this manager, so it may read the manager's source.
    apiHandler = std::make_unique<CreditAPIHandler>(
        serverUrl, [this]() -> std::optional<std::string> { return accessTokenSource ? accessTokenSource() : std::nullopt; }, httpClient);
}

void CreditManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void CreditManager::Start() {
    if (Instance != this) return;
    StartCoroutine(StartUp());
}

void CreditManager::Update() {
    // A player who signs in after the start-up gets what the start-up would have read.
    const bool signedIn = SignedIn();
    // Reacts only to the change from signed out to signed in. A sign-in before startUpDone is left
    // to StartUp, which reads the same data itself; reacting here as well would fetch it twice.
    if (signedIn && !wasSignedIn && startUpDone && apiHandler->Online()) StartCoroutine(CatchUpAfterSignIn());
    wasSignedIn = signedIn;
}

// Number and text change together here. OnBalanceChanged is not raised, so resetting to 0 does not
// notify its listeners; UpdateBalance raises it after a successful read.
void CreditManager::SetBalance(int balance) {
    CurrentBalance = balance;
    // Every screen that shows the text sees the new figure this frame.
    currentBalanceString = std::to_string(balance);
}

// No value means the read failed, which differs from a balance of 0: 0 is shown as a figure,
// nullopt as the "could not be read yet" line.
std::string CreditManager::UnconfirmedPurchaseText(std::optional<int> balance) {
    return std::string("The purchase may have gone through.\n") +
           (balance ? "Your balance is now " + std::to_string(*balance) + "<sprite name=quill-coin>" : "Your balance could not be read yet.");
}

// Without a source the player counts as signed out.
bool CreditManager::SignedIn() const { return signedInSource && signedInSource(); }

engine::Routine CreditManager::StartUp() {
    // Runs alongside the rest and is not awaited, as the rate needs neither the catalogue nor a
    // sign-in.
    StartCoroutine(GetCreditToJadeConversionRatio());
    // The item sync matches ids against the catalogue; run earlier, it could find no piece for an
    // owned item and would add nothing.
    auto loaded = engine::WaitUntil([] { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; });
    co_await loaded;
    co_await engine::WaitForSeconds(START_DELAY_SECONDS);
    startUpDone = true;
    // Set with no suspension after startUpDone, so Update does not take a sign-in made during the
    // delay for a new one.
    wasSignedIn = SignedIn();
    if (!apiHandler->Online()) co_return;
    auto sync = AddUserObtainedItems(false);
    co_await sync;
    CheckBalance(false);
}

engine::Routine CreditManager::CatchUpAfterSignIn() {
    auto sync = AddUserObtainedItems(false);
    co_await sync;
    CheckBalance(false);
}

engine::Routine CreditManager::GetCreditToJadeConversionRatio() {
    // No service set is a build without coins, not a failure: said once, and nothing is asked.
    if (!apiHandler->Online()) {
        engine::Log::Warning(OFFLINE_LINE);
        creditToJadeRatio = DEFAULT_CREDIT_TO_JADE_RATIO;
        co_return;
    }
    auto fetch = apiHandler->GetCreditToJadeConversionRatio(TIMEOUT_SECONDS, nullptr);
    const int rate = co_await fetch;
    creditToJadeRatio = rate;
    // A missing rate reads 0: taken as it stands, every coin would convert to nothing.
    if (rate <= 0) {
        // A failed request arrives here as -1 and a missing rate as 0; both end with the default
        // ratio.
        engine::Log::Error("Couldn't retrieve credit to jade ratio");
        creditToJadeRatio = DEFAULT_CREDIT_TO_JADE_RATIO;
    } else {
        engine::Log::Info("Sucessfully retrieved credit-jade conversion ratio");
    }
}

// Returns 0 for failures as well as for an empty balance. To tell them apart, a caller clears
// checkBalanceFirstTime beforehand and looks at it afterwards, as BuyItem does for an unconfirmed
// purchase.
engine::Task<int> CreditManager::UpdateBalance(bool showLoadingOverlay) {
    if (!SignedIn()) {
        engine::Log::Warning("User is not signed in");
        SetBalance(0);
        co_return 0;
    }
    if (!apiHandler->Online()) co_return 0;
    const engine::Handle<CreditManager> self(this);
    int balance = -1;
    {
        // The inner block destroys busy as soon as the reply is in, before the listeners of
        // OnBalanceChanged run.
        IAPLoadingOverlay::Busy busy(showLoadingOverlay);
        auto fetch = apiHandler->GetBalance(TIMEOUT_SECONDS, nullptr);
        balance = co_await fetch;
    }
    // A failed read keeps the last known balance on screen; only the returned value is 0.
    if (!self || balance == -1) co_return 0;
    // A reply that comes after a sign-out belongs to the player who left.
    if (!SignedIn()) co_return 0;
    SetBalance(balance);
    // Set before the event, so a listener that calls CheckBalance does not start another request.
    checkBalanceFirstTime = true;
    OnBalanceChanged.Invoke(balance);
    co_return balance;
}

void CreditManager::CheckBalance(bool showLoadingOverlay) {
    if (!SignedIn()) {
        engine::Log::Warning("User is not signed in, cannot check balance");
        SetBalance(0);
        return;
    }
    // One successful read is enough until a purchase or a sign-out clears the flag. A failed read
    // leaves it unset, so the next call tries again.
    if (checkBalanceFirstTime) return;
    StartCoroutine(Forget(UpdateBalance(showLoadingOverlay)));
}

// Returns the confirmation only for a purchase known to be complete; refused and unconfirmed ones
// both give nullopt. An empty errorMessage suppresses the popups for both.
engine::Task<std::optional<std::string>> CreditManager::BuyItem(std::string itemID, int amount, std::string errorMessage) {
    if (!SignedIn()) {
        engine::Log::Warning("User is not signed in, cannot purchase item");
        co_return std::nullopt;
    }
    using Outcome = CreditAPIHandler::PurchaseReply::Outcome;
    const engine::Handle<CreditManager> self(this);
    auto purchase = apiHandler->BuyItem(itemID, amount, TIMEOUT_SECONDS, nullptr);
    const CreditAPIHandler::PurchaseReply reply = co_await purchase;
    // The purchase has already been decided, so its confirmation is still returned although the
    // manager is gone.
    if (!self) co_return reply.message;
    if (reply.outcome == Outcome::Refused) {
        engine::Log::Error("Failed to purchase item: " + itemID);
        if (!errorMessage.empty() && UIPopup::Instance) UIPopup::Instance->OpenPopup(errorMessage, nullptr, nullptr, true, false);
        co_return std::nullopt;
    }
    if (reply.outcome == Outcome::Unknown) {
        // The service may have charged without a word: what it holds now is the only answer there is.
        engine::Log::Warning("The purchase of " + itemID + " was not confirmed and may have gone through; reading the balance and the items again");
        // Cleared so that the flag afterwards tells whether the coming read worked, not whether
        // some earlier one did.
        checkBalanceFirstTime = false;
    }
    // Calls UpdateBalance directly, because CheckBalance would skip the request when a balance had
    // been read before.
    auto balance = UpdateBalance(true);
    const int read = co_await balance;
    if (!self) co_return reply.message;
    // Taken before the next suspension, during which a sign-out could clear the flag. If it is
    // set, a read of 0 is shown as a real balance.
    const bool balanceRead = checkBalanceFirstTime;
    auto sync = AddUserObtainedItems(true);
    co_await sync;
    if (!self) co_return reply.message;
    // Makes the next CheckBalance ask the service again after the purchase.
    checkBalanceFirstTime = false;
    if (reply.outcome == Outcome::Unknown && !errorMessage.empty() && UIPopup::Instance)
        UIPopup::Instance->OpenPopup(UnconfirmedPurchaseText(balanceRead ? std::optional<int>(read) : std::nullopt), nullptr, nullptr, true, false);
    co_return reply.message;
}

// Adds what the service lists and the record lacks; it removes nothing. Returns the ids just
// added, so an empty list means nothing was new and nullopt means the inventory could not be read.
engine::Task<std::optional<std::vector<std::string>>> CreditManager::AddUserObtainedItems(bool showLoadingOverlay) {
    if (!SignedIn()) {
        engine::Log::Warning("User is not signed in, cannot check user's purchased items");
        co_return std::nullopt;
    }
    if (!apiHandler->Online()) co_return std::nullopt;
    const engine::Handle<CreditManager> self(this);
    // From here on each exit clears the flag if the manager still exists; otherwise the overload
    // without arguments would stay blocked.
    isCheckingUserObtainedItem = true;
    const IAPLoadingOverlay::Busy busy(showLoadingOverlay);
    auto fetch = apiHandler->GetUserItems(TIMEOUT_SECONDS, nullptr);
    const auto items = co_await fetch;
    if (!items) {
        if (self) isCheckingUserObtainedItem = false;
        co_return std::nullopt;
    }
    std::string inventory;
    std::vector<std::string> added;
    std::vector<std::shared_ptr<CharacterClothing>> shown;
    // Both pointers are fetched after the reply and used without another suspension, so they
    // cannot go stale during the loop.
    AssetsManager* assets = AssetsManager::Instance;
    GameData* record = Record();
    for (const CreditAPIHandler::UserItem& item : *items) {
        inventory += engine::Log::Escape(item.ToString()) + "\n";
        // Without a catalogue or a record the inventory is still logged, but nothing is added.
        if (!assets || !record) continue;
        std::shared_ptr<CharacterClothing> piece;
        for (const auto& candidate : assets->orderClothings)
            if (candidate && candidate->itemID == item.id) {
                piece = candidate;
                break;
            }
        // Checked just before adding: a sync that overlaps this one may have added it already.
        if (!piece || record->HasObtainedItem(piece->itemID)) continue;
        record->AddItemObtained(ObtainedItem(piece->itemID, ItemType::Costume));
        added.push_back(piece->itemID);
        if (Announced(piece->type)) shown.push_back(piece);
    }
    engine::Log::Info("User inventory:\n" + inventory);
    if (!added.empty()) {
        // Raised once for the whole sync, after the record holds all the new pieces, so listeners
        // see the finished state.
        AssetsManager::OnClothePurchased.Invoke();
        if (!shown.empty() && ShopProductPreviewPanel::Instance)
            ShopProductPreviewPanel::Instance->SetupRewards("You've obtained these items!", shown, REWARD_FONT_SIZE, true);
    }
    if (self) isCheckingUserObtainedItem = false;
    co_return added;
}

// Drops the request while a sync is running. The overload with a parameter has no such guard, so
// its direct callers can overlap.
void CreditManager::AddUserObtainedItems() {
    if (isCheckingUserObtainedItem) return;
    StartCoroutine(Forget(AddUserObtainedItems(true)));
}

// Hands back the service's list as it is and leaves the save record alone. The overlay object
// lives in the coroutine, so it lasts until the reply is in.
engine::Task<std::optional<std::vector<CreditAPIHandler::UserItem>>> CreditManager::GetUserItems() {
    if (!SignedIn()) {
        engine::Log::Warning("User is not signed in");
        co_return std::nullopt;
    }
    IAPLoadingOverlay::Busy busy;
    auto fetch = apiHandler->GetUserItems(TIMEOUT_SECONDS, nullptr);
    co_return co_await fetch;
}

void CreditManager::OnUserSignedOut() {
    SetBalance(0);
    // Without this, CheckBalance would skip the read for the next player and leave the balance at
    // 0.
    checkBalanceFirstTime = false;
    engine::Log::Info("User signed out, reseting credit to 0, current balance = " + std::to_string(CurrentBalance));
}
