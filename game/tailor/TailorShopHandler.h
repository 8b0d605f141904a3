#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/tailor/TailorAPIHandler.h"

struct ClothingGroup;
class ShopOrderCostume;

// The tailor panel's shop face: the finished custom costumes of the catalogue on sale for coins, three
// sort orders, the player's own orders with their status, and a once-only notice of a rejected order.
class TailorShopHandler : public engine::Component {
public:
    struct ShopItem {
        std::shared_ptr<ClothingGroup> clothingGroup;
        TailorAPIHandler::CostumeOrderPublicInfo publicInfo;
    };
    enum class FilterOption { BestSeller = 0, Latest = 1, Oldest = 2 };

    static constexpr float TIMEOUT_SECONDS = 10;
    static constexpr float ORDER_STATUS_DELAY = 5;
    static constexpr const char* REJECTED_ORDER_NOTIFIED = "RejectedOrderNotified";
    static constexpr const char* FAILED_NOTICE = "The tailor shop could not be loaded. It will try again the next time you open it.";
    static constexpr const char* SIGNED_OUT_NOTICE = "Sign in to see and buy the custom costumes other players ordered.";
    static constexpr const char* OFFLINE_NOTICE = "The tailor shop is offline.";
    static constexpr const char* EMPTY_NOTICE = "No custom costume is finished yet.";

    // Builds one tile inside the holder.
    std::function<ShopOrderCostume*(engine::GameObject* holder)> costumePrefab;
    engine::GameObject* costumesHolder = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* form = nullptr;
    engine::GameObject* shop = nullptr;
    engine::Button* filterButtonBestSeller = nullptr;
    engine::Button* filterButtonLatest = nullptr;
    engine::Button* filterButtonOldest = nullptr;
    engine::Text* orderStatusText = nullptr;
    engine::Text* orderStatusPageCountText = nullptr;
    engine::GameObject* orderStatusPageCount = nullptr;
    engine::Text* creditAmountText = nullptr;
    // Why the list is empty, over the list.
    engine::Text* shopNoticeText = nullptr;
    // The tiles' placement in the holder: columns, tile size and gap, in canvas units.
    int columns = 2;
    engine::Vector2 tileSize{240, 250};
    float tileGap = 12;
    // Set by the scene: the client (none: offline) and whether a player is signed in (none: signed out).
    std::function<std::unique_ptr<TailorAPIHandler>()> makeClient;
    std::function<bool()> signedInSource;

    void Start() override;
    void Update() override;

    engine::Routine OpenShop(std::string scrollItemID);
    void OpenForm();
    // Reads the player's orders again and lists them; false when they could not be read (signed out, the
    // list goes back to the scene's text).
    engine::Task<bool> RefreshOrderStatus();
    // The shop face with the player's orders, without the opening's requests.
    void ShowOrders();
    // How many times the player's orders have been read and listed in this run.
    int OrderListReads() const { return orderListReads; }
    void ClosePanel();
    void ChangeFilter(FilterOption filterOption);
    void PurchaseItem(std::shared_ptr<ClothingGroup> clothingGroup, int price);
    void OrderStatusNextPage();
    void OrderStatusPreviousPage();
    void UpdateCreditUI(const std::string& creditAmount);

    const std::vector<ShopItem>& ShopItems() const { return shopItems; }
    std::vector<ShopOrderCostume*> SpawnedCostumes() const;
    bool OrderRefreshed() const { return orderRefreshed; }
    bool Purchasing() const { return purchasing; }
    const std::vector<TailorAPIHandler::CostumeOrderStatus>& OrderStatuses() const { return orderStatuses; }
    // One line of the order list.
    static std::string OrderLine(const TailorAPIHandler::CostumeOrderStatus& order);

private:
    engine::Routine RefreshOrdersInfo();
    engine::Routine ScrollToItem(std::string itemID);
    engine::Routine CheckPlayerOrderStatus();
    engine::Routine ListOrdersAfterSignIn();
    engine::Routine Purchase(std::shared_ptr<ClothingGroup> clothingGroup);
    void SpawnOrders();
    void ListOrders();
    void ShowNotice(const char* notice);
    TailorAPIHandler& Client();
    bool SignedIn() const { return signedInSource && signedInSource(); }

    std::unique_ptr<TailorAPIHandler> tailorAPIHandler;
    std::vector<ShopItem> shopItems;
    std::vector<engine::Handle<ShopOrderCostume>> spawnedCostumes;
    bool orderRefreshed = false;
    bool refreshing = false;
    bool purchasing = false;
    std::vector<TailorAPIHandler::CostumeOrderStatus> orderStatuses;
    // What the scene wrote into the order list: shown while there is no order to list.
    std::string noOrdersText;
    int orderListReads = 0;
    // Past the start-up check's sign-in test: from then on a sign-in lists the orders itself.
    bool statusCheckAsked = false;
    bool wasSignedIn = false;
};
