/*
 * Runs the tailor panel: it switches between the order form and the shop, sells finished costumes
 * and lists the player's own orders. Opening the shop loads the sale list into shopItems unless an
 * earlier load succeeded, reads the player's orders anew, then sorts the list and builds the
 * tiles; a tap on a tile asks for confirmation before it buys. The two fetches are separate, so
 * either can fail while the other is shown. Start has to run before orders are listed, since it
 * keeps the scene's text for an empty list. The routines span frames, so flags such as refreshing
 * and purchasing keep them from overlapping.
 */
#include "game/tailor/TailorShopHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/core/AssetsManager.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/shop/CreditManager.h"
#include "game/tailor/ServiceDate.h"
#include "game/tailor/ShopOrderCostume.h"

namespace {
// Without a UIPopup the call does nothing: the confirm callback is dropped and whatever it would
// have started does not happen.
void Popup(const std::string& text, std::function<void()> confirm = nullptr, bool showCancel = false) {
    if (UIPopup::Instance) UIPopup::Instance->OpenPopup(text, std::move(confirm), nullptr, true, showCancel);
}
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// Built on first use and kept, so a makeClient assigned later has no effect. When makeClient is
// unset or returns null a fallback client is made, which lets callers use the reference without a
// null check.
TailorAPIHandler& TailorShopHandler::Client() {
    if (!tailorAPIHandler) tailorAPIHandler = makeClient ? makeClient() : nullptr;
    if (!tailorAPIHandler) tailorAPIHandler = std::make_unique<TailorAPIHandler>("", nullptr);
    return *tailorAPIHandler;
}

void TailorShopHandler::Start() {
    Client();
    // The listeners are held by the buttons and may outlast this component; the handle makes a
    // late click do nothing.
    engine::Handle<TailorShopHandler> self(this);
    const std::pair<engine::Button*, FilterOption> filters[] = {
        {filterButtonBestSeller, FilterOption::BestSeller}, {filterButtonOldest, FilterOption::Oldest}, {filterButtonLatest, FilterOption::Latest}};
    for (const auto& [button, option] : filters)
        if (button)
            button->onClick.AddListener([self, option = option] {
                if (self) self->ChangeFilter(option);
            });
    // Has to be kept before the check below can list orders, because ListOrders writes over this
    // same text.
    if (orderStatusText) noOrdersText = orderStatusText->text;
    StartCoroutine(CheckPlayerOrderStatus());
}

void TailorShopHandler::Update() {
    // A sign-in after the start-up check lists that player's orders.
    const bool signedIn = SignedIn();
    // Fires on the frame where signed out turns to signed in. Until statusCheckAsked is set, the
    // start-up check still has its own sign-in test ahead, so a read from here as well would fetch
    // the orders twice.
    if (signedIn && !wasSignedIn && statusCheckAsked) engine::StartTask(ListOrdersAfterSignIn(), Anchor());
    wasSignedIn = signedIn;
    // Copied every frame while a CreditManager exists, so a text set through UpdateCreditUI lasts
    // until the next Update.
    if (creditAmountText && CreditManager::Instance) creditAmountText->text = CreditManager::Instance->currentBalanceString;
    if (!orderStatusText) return;
    const int pages = orderStatusText->pageCount();
    Show(orderStatusPageCount, pages > 1);
    if (orderStatusPageCountText)
        orderStatusPageCountText->text = pages > 1 ? std::to_string(orderStatusText->pageToDisplay) + "/" + std::to_string(pages) : "";
}

void TailorShopHandler::OrderStatusNextPage() {
    // Pages count from 1 and do not wrap: on page 3 of 3 the step to 4 is clamped back to 3.
    if (orderStatusText) orderStatusText->pageToDisplay = std::clamp(orderStatusText->pageToDisplay + 1, 1, orderStatusText->pageCount());
}

void TailorShopHandler::OrderStatusPreviousPage() {
    if (orderStatusText) orderStatusText->pageToDisplay = std::clamp(orderStatusText->pageToDisplay - 1, 1, orderStatusText->pageCount());
}

void TailorShopHandler::UpdateCreditUI(const std::string& creditAmount) {
    if (creditAmountText) creditAmountText->text = creditAmount;
}

void TailorShopHandler::OpenForm() {
    engine::Analytics::LogAppEvent("tailor_request_form_clicked");
    // Tested before anything is shown, so a signed-out player gets the popup and the panel stays
    // as it was.
    if (!SignedIn()) {
        engine::Log::Warning("User is not signed in");
        Popup("This is a place where you can request custom costumes to be added to the shop\n You must login and have internet "
              "connection to access this feature");
        return;
    }
    if (CreditManager::Instance) CreditManager::Instance->CheckBalance(true);
    Show(panel, true);
    Show(form, true);
    Show(shop, false);
}

void TailorShopHandler::ClosePanel() { Show(panel, false); }

// The ID is taken by value because the routine suspends before using it, and a reference could
// outlive the caller's string. A failed load does not stop the opening: the shop appears with the
// notice RefreshOrdersInfo left.
engine::Routine TailorShopHandler::OpenShop(std::string scrollItemID) {
    engine::Analytics::LogAppEvent("tailor_shop_clicked");
    if (!orderRefreshed) {
        // A load from an earlier opening is still running. Waiting for it avoids a second request
        // and a second clearing of shopItems.
        if (refreshing) {
            auto other = engine::WaitWhile([this] { return refreshing; });
            co_await other;
        } else {
            IAPLoadingOverlay::Busy busy;
            auto refresh = RefreshOrdersInfo();
            co_await refresh;
        }
    }
    {
        // The player's orders as they stand now, an order sent from another device or a moment ago included.
        IAPLoadingOverlay::Busy busy;
        // The result is not looked at: after a failed read the shop still opens, with the orders
        // listed before.
        auto orders = RefreshOrderStatus();
        co_await orders;
    }
    if (CreditManager::Instance) CreditManager::Instance->CheckBalance(true);
    Show(panel, true);
    Show(shop, true);
    Show(form, false);
    // Every opening starts at the top of the list; a link then scrolls to its costume.
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->SetScrollOffset({0, 0});
    }
    // Must follow the load, since it sorts shopItems and creates the tiles that ScrollToItem
    // searches.
    ChangeFilter(FilterOption::BestSeller);
    if (!scrollItemID.empty()) StartCoroutine(ScrollToItem(scrollItemID));
    engine::Analytics::LogAppEvent("tailor_shop_open_successfully");
}

void TailorShopHandler::ShowOrders() {
    Show(panel, true);
    Show(shop, true);
    Show(form, false);
}

// Signed out or offline empties the list, while a failed fetch or a sign-out during it leaves the
// list untouched. True means the reply was stored, listed and counted, even if it holds no orders.
engine::Task<bool> TailorShopHandler::RefreshOrderStatus() {
    if (!SignedIn() || !Client().Online()) {
        orderStatuses.clear();
        ListOrders();
        co_return false;
    }
    const engine::Handle<TailorShopHandler> self(this);
    auto fetch = Client().GetOrderStatus(TIMEOUT_SECONDS, nullptr);
    auto statuses = co_await fetch;
    // The component may be gone after the wait, so the handle is tested before any member is
    // touched.
    if (!self || !statuses) co_return false;
    // A reply that comes after a sign-out is the orders of the player who left.
    if (!SignedIn()) co_return false;
    orderStatuses = std::move(*statuses);
    ListOrders();
    ++orderListReads;
    co_return true;
}

engine::Routine TailorShopHandler::ListOrdersAfterSignIn() {
    auto refresh = RefreshOrderStatus();
    co_await refresh;
}

void TailorShopHandler::ListOrders() {
    if (!orderStatusText) return;
    std::string lines;
    for (const auto& order : orderStatuses) lines += OrderLine(order);
    orderStatusText->text = orderStatuses.empty() ? noOrdersText : lines;
    // The new text may have fewer pages than the one being read.
    orderStatusText->pageToDisplay = 1;
}

void TailorShopHandler::ShowNotice(const char* notice) {
    if (!shopNoticeText) return;
    shopNoticeText->text = notice ? notice : "";
    shopNoticeText->gameObject->SetActive(notice != nullptr);
}

// Only a successful fetch marks the shop refreshed; any other outcome leaves it empty with a notice
// and the next opening asks again.
engine::Routine TailorShopHandler::RefreshOrdersInfo() {
    // Set before the first suspension, so an opening that arrives during the fetch sees it and
    // waits. Each way out clears it; left set, it would keep that opening waiting for good.
    refreshing = true;
    orderRefreshed = false;
    shopItems.clear();
    if (!Client().Online() || !SignedIn()) {
        ShowNotice(!Client().Online() ? OFFLINE_NOTICE : SIGNED_OUT_NOTICE);
        refreshing = false;
        co_return;
    }
    auto fetch = Client().GetAllCompletedOrdersPublicInfo(TIMEOUT_SECONDS, nullptr);
    const auto orders = co_await fetch;
    refreshing = false;
    if (!orders) {
        ShowNotice(FAILED_NOTICE);
        co_return;
    }
    if (AssetsManager::Instance)
        for (const auto& group : AssetsManager::Instance->orderClothingGroups) {
            // An item needs both halves: a catalogue pack and a completed order whose inGameID
            // equals its packID. A pack or an order without its partner is left out, and of two
            // orders for one pack the first in the reply counts.
            const auto order = std::find_if(orders->begin(), orders->end(), [&](const auto& o) { return o.inGameID == group->packID; });
            if (order != orders->end()) shopItems.push_back({group, *order});
        }
    // A good reply that matches no pack counts as refreshed too, so later openings keep the empty
    // notice without asking again.
    orderRefreshed = true;
    ShowNotice(shopItems.empty() ? EMPTY_NOTICE : nullptr);
}

// Sorts shopItems in place and rebuilds the tiles, whose positions come from the list index. The
// sorts are stable, so ties keep their former order: sales of 5, 9 and 5 become 9, 5, 5 with the
// two fives as they stood.
void TailorShopHandler::ChangeFilter(FilterOption filterOption) {
    switch (filterOption) {
        case FilterOption::BestSeller:
            std::stable_sort(shopItems.begin(), shopItems.end(),
                             [](const ShopItem& a, const ShopItem& b) { return a.publicInfo.totalSold > b.publicInfo.totalSold; });
            break;
        case FilterOption::Latest:
            std::stable_sort(shopItems.begin(), shopItems.end(),
                             [](const ShopItem& a, const ShopItem& b) { return a.publicInfo.completionDate > b.publicInfo.completionDate; });
            break;
        case FilterOption::Oldest:
            std::stable_sort(shopItems.begin(), shopItems.end(), [](const ShopItem& a, const ShopItem& b) {
                return ServiceDate::Earlier(a.publicInfo.completionDate, b.publicInfo.completionDate);
            });
            break;
    }
    if (filterButtonBestSeller) filterButtonBestSeller->interactable = filterOption != FilterOption::BestSeller;
    if (filterButtonLatest) filterButtonLatest->interactable = filterOption != FilterOption::Latest;
    if (filterButtonOldest) filterButtonOldest->interactable = filterOption != FilterOption::Oldest;
    SpawnOrders();
}

std::vector<ShopOrderCostume*> TailorShopHandler::SpawnedCostumes() const {
    std::vector<ShopOrderCostume*> tiles;
    for (const auto& tile : spawnedCostumes)
        if (tile) tiles.push_back(tile.Get());
    return tiles;
}

void TailorShopHandler::SpawnOrders() {
    spawnedCostumes.clear();
    if (!costumesHolder || !costumePrefab) return;
    // Walked from the last child down, so a removal cannot shift the index of a child still to be
    // visited.
    for (int i = costumesHolder->childCount() - 1; i >= 0; --i) engine::Destroy(costumesHolder->GetChild(i));
    engine::Handle<TailorShopHandler> self(this);
    // At least one column, because perRow is a divisor below.
    const int perRow = std::max(columns, 1);
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        const ShopItem& item = shopItems[i];
        ShopOrderCostume* tile = costumePrefab(costumesHolder);
        if (!tile) continue;
        if (auto* rt = engine::RectTransform::Of(tile->gameObject)) {
            // Slots fill left to right, then downward from the top left corner, hence the negative
            // y. With 2 columns, tiles of 240 by 250 and a gap of 12, index 3 is column 1 of row 1
            // and lands at (252, -262).
            const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
            rt->sizeDelta = tileSize;
            rt->anchoredPosition = {column * (tileSize.x + tileGap), -row * (tileSize.y + tileGap)};
        }
        spawnedCostumes.emplace_back(tile);
        // Copied out of the item, because the tap callback outlives this loop and shopItems may be
        // cleared or sorted before a tap.
        const auto group = item.clothingGroup;
        const int price = item.publicInfo.price;
        tile->Setup(group, item.publicInfo, [self, group, price] {
            if (self) self->PurchaseItem(group, price);
        });
    }
    if (auto* content = engine::RectTransform::Of(costumesHolder)) {
        // Rounded up: 5 items in 2 columns make (5 + 1) / 2 = 3 rows, which are 3 * 250 + 2 * 12 =
        // 774 high. Zero rows is a case of its own, as the formula would give minus one gap.
        const int rows = (static_cast<int>(shopItems.size()) + perRow - 1) / perRow;
        content->sizeDelta.y = rows > 0 ? rows * tileSize.y + (rows - 1) * tileGap : 0;
    }
    if (scrollRect) scrollRect->Clamp();
}

// The price serves the question alone; Purchase hands BuyItem the pack ID and no price.
void TailorShopHandler::PurchaseItem(std::shared_ptr<ClothingGroup> clothingGroup, int price) {
    if (!SignedIn()) {
        Popup("You must be logged in to purchase this item");
        return;
    }
    // One purchase at a time: a second tap waits for the first to be answered.
    if (purchasing || !clothingGroup) return;
    engine::Handle<TailorShopHandler> self(this);
    Popup("Purchase this item for " + std::to_string(price) + "<sprite name=quill-coin>?",
          [self, clothingGroup] {
              // Tested again on confirmation, because another purchase may have started while the
              // popup was open.
              if (self && !self->purchasing) engine::StartTask(self->Purchase(clothingGroup), self->Anchor());
          },
          true);
}

engine::Routine TailorShopHandler::Purchase(std::shared_ptr<ClothingGroup> clothingGroup) {
    purchasing = true;
    std::optional<std::string> message;
    if (CreditManager::Instance) {
        auto buy = CreditManager::Instance->BuyItem(clothingGroup->packID, 1, "Failed to purchase item");
        message = co_await buy;
    }
    purchasing = false;
    SpawnOrders();
    engine::Log::Info("Purchase result: " + engine::Log::Escape(message.value_or("")));
    // No message means there was no CreditManager or BuyItem returned none; the purchase event is
    // kept for the other case.
    if (!message) co_return;
    engine::Analytics::LogAppEvent("order_costume_purchased", 1, clothingGroup->packID, "Player purchased an item from the Tailor Shop");
}

engine::Routine TailorShopHandler::ScrollToItem(std::string itemID) {
    auto frame = engine::NextFrame();
    co_await frame;
    ShopOrderCostume* found = nullptr;
    for (ShopOrderCostume* tile : SpawnedCostumes())
        if (tile->clothingGroup && tile->clothingGroup->packID == itemID) {
            found = tile;
            break;
        }
    if (!found) {
        engine::Log::Info("Can't find item with ID to scroll to: " + engine::Log::Escape(itemID));
        co_return;
    }
    auto* content = engine::RectTransform::Of(costumesHolder);
    auto* tile = engine::RectTransform::Of(found->gameObject);
    if (!scrollRect || !content || !tile) co_return;
    // The tile's top brought to the view's top, as far as the list can scroll.
    const engine::Rect holder = content->CanvasBounds(), placed = tile->CanvasBounds();
    // A top edge is y + height, as y grows upward. In an unscaled list with tiles 250 high and a
    // gap of 12, a tile in the second row starts 262 below the holder's top, and that is the
    // offset.
    const float fromTop = (holder.y + holder.height) - (placed.y + placed.height);
    scrollRect->StopMovement();
    scrollRect->SetScrollOffset({0, fromTop});
}

// The fields are escaped so that characters with a meaning in rich text are shown as they are. The
// line ends with a line break because ListOrders joins the lines without a separator.
std::string TailorShopHandler::OrderLine(const TailorAPIHandler::CostumeOrderStatus& order) {
    return "- Order " + engine::RichText::Escape(order.id) + ". Created at " + engine::RichText::Escape(ServiceDate::Day(order.date)) +
           ". Status: " + engine::RichText::Escape(order.status) + "\n";
}

engine::Routine TailorShopHandler::CheckPlayerOrderStatus() {
    auto delay = engine::WaitForSeconds(ORDER_STATUS_DELAY);
    co_await delay;
    // Set in one step with the sign-in test below. With wasSignedIn left stale, a sign-in since
    // the last Update would be served here and by Update too. A player signed out now is left to
    // Update, which lists the orders but raises no rejection popup.
    statusCheckAsked = true;
    wasSignedIn = SignedIn();
    if (!wasSignedIn) {
        engine::Log::Warning("User is not signed in, cannot check tailor order status");
        co_return;
    }
    auto loaded = engine::WaitUntil([] { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; });
    co_await loaded;
    auto refresh = RefreshOrderStatus();
    const bool read = co_await refresh;
    if (!read || orderStatuses.empty()) co_return;
    const bool rejected = std::any_of(orderStatuses.begin(), orderStatuses.end(), [](const auto& o) { return o.status == "rejected"; });
    // The flag is set before the popup opens and covers all orders: once it is 1, neither a later
    // check nor a second rejected order brings the popup again.
    if (rejected && engine::Settings::GetInt(REJECTED_ORDER_NOTIFIED, 0) == 0) {
        engine::Settings::SetInt(REJECTED_ORDER_NOTIFIED, 1);
        Popup("The costume order you sent was unfortunately cancelled.\nThe TockTock coins used to send the request was refunded.\nCheck "
              "the order history in the shop for more details");
    }
}
