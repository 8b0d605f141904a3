#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "game/shop/CreditAPIHandler.h"

// The app's one front to the player's coins on the maker's credit service: the cached balance and its
// text, the coin-to-jade rate, purchases with coins, and the copy of server-owned costumes into the save.
// Long-lived singleton of the main scene.
class CreditManager : public engine::Component {
public:
    static inline CreditManager* Instance = nullptr;
    static constexpr int DEFAULT_CREDIT_TO_JADE_RATIO = 500;
    static constexpr float TIMEOUT_SECONDS = 10;
    static constexpr float START_DELAY_SECONDS = 4;
    static constexpr const char* OFFLINE_LINE = "The credit service is not set (CREDIT_URL): coins are offline for this run";

    // The last balance read from the service; 0 at start and while signed out.
    int CurrentBalance = 0;
    // Raised after every successful balance fetch with the new balance.
    static inline engine::Event<int> OnBalanceChanged;
    // `CurrentBalance` as text, rewritten with it.
    std::string currentBalanceString = "0";

    // Where the player's sign-in is asked and the token read; set by the scene (none: signed out).
    std::function<bool()> signedInSource;
    CreditAPIHandler::TokenSource accessTokenSource;
    // The service's base address, the "CREDIT_URL" setting unless set before the manager wakes.
    std::string serverUrl;
    // Test hook: the HTTP client to use (the shared one when null); read when the manager wakes.
    engine::HttpClient* httpClient = nullptr;

    // Stellar Jade per coin: 0 until the rate fetch ends, 500 after a failed one.
    int CreditToJadeRatio() const { return creditToJadeRatio; }

    // The service's confirmation text, or none when the purchase failed (then `errorMessage`, unless empty,
    // is shown in the shared popup) or may have gone through unconfirmed (then the balance and the owned
    // items are read again at once and, unless `errorMessage` is empty, the player is told what the balance now is).
    engine::Task<std::optional<std::string>> BuyItem(std::string itemID, int amount, std::string errorMessage);
    // Fetches the balance unless the cached one is fresh.
    void CheckBalance(bool showLoadingOverlay);
    // The fetched balance; 0 when signed out or when the fetch failed (a failure keeps the cached balance).
    engine::Task<int> UpdateBalance(bool showLoadingOverlay);
    // The ids newly added to the save record; none when signed out or when the fetch failed.
    engine::Task<std::optional<std::vector<std::string>>> AddUserObtainedItems(bool showLoadingOverlay);
    // Runs the sync above with the overlay, unless one is running.
    void AddUserObtainedItems();
    engine::Task<std::optional<std::vector<CreditAPIHandler::UserItem>>> GetUserItems();
    void OnUserSignedOut();

    // What the player is told after a purchase whose reply was lost.
    static std::string UnconfirmedPurchaseText(std::optional<int> balance);

    bool IsCheckingUserObtainedItem() const { return isCheckingUserObtainedItem; }
    // What every coin feature asks first.
    bool SignedIn() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    engine::Routine GetCreditToJadeConversionRatio();
    // The start-up's sync and balance read, again for a player who signs in later in the run.
    engine::Routine CatchUpAfterSignIn();
    void SetBalance(int balance);

    std::unique_ptr<CreditAPIHandler> apiHandler;
    // Set while the cached balance is fresh: after a fetch, until a purchase or a sign-out.
    bool checkBalanceFirstTime = false;
    bool isCheckingUserObtainedItem = false;
    int creditToJadeRatio = 0;
    // Past the start-up's wait: from then on a sign-in reads the coins itself.
    bool startUpDone = false;
    bool wasSignedIn = false;
};
