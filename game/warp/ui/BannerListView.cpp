#include "game/warp/ui/BannerListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerButton.h"

void BannerListView::Awake() {
    Configure();
    Bind();
}
void BannerListView::Start() { Bind(); }

void BannerListView::Bind() {
    // From Awake: the page is shown and the list reloaded in one go, before this starts.
    if (reloadSubscription || !GachaManager::Instance) return;
    reloadSubscription = GachaManager::Instance->OnBannerListReload.Subscribe([this] { ReloadData(); });
}

void BannerListView::OnDestroy() {
    if (reloadSubscription && GachaManager::Instance) GachaManager::Instance->OnBannerListReload.Unsubscribe(reloadSubscription);
    reloadSubscription = 0;
}

bool BannerListView::Configure() {
    if (!list) list = GetComponent<engine::RecycledList>();
    if (!list) return false;
    list->makeCell = [this](engine::GameObject* content) -> engine::GameObject* {
        BannerButton* cell = cellTemplate ? cellTemplate(content) : nullptr;
        return cell ? cell->gameObject : nullptr;
    };
    list->bindCell = [this](engine::GameObject* cell, int index) { BindCell(cell, index); };
    list->sizeOfCell = [](int index) {
        return GachaManager::Instance ? GachaManager::Instance->GetCellViewSize(index) : GachaManager::BANNER_CELL_SIZE;
    };
    return true;
}

void BannerListView::ReloadData() {
    GachaManager* gm = GachaManager::Instance;
    if (!gm || !cellTemplate || !Configure()) return;
    // Cells of an earlier scene load or destroyed from outside no longer count.
    std::erase_if(gm->bannerButtons, [](const GachaManager::BannerButtonEntry& e) { return !e.button; });
    if (!list->scrollRect) list->scrollRect = GetComponent<engine::ScrollRect>();
    if (list->scrollRect) {
        list->scrollRect->StopMovement();
        list->scrollRect->SetScrollOffset({0, 0});
    }
    list->ReloadData(gm->GetNumberOfCells());
    gm->SetBannerSelected(gm->currentSelectedBanner.get());
}

void BannerListView::BindCell(engine::GameObject* cell, int index) {
    GachaManager* gm = GachaManager::Instance;
    auto* button = cell ? cell->GetComponent<BannerButton>() : nullptr;
    if (!gm || !button) return;
    button->Setup(gm->GetCellBanner(index));
    // A recycled cell now stands for another banner: the engine's highlight must follow it.
    auto& entries = gm->bannerButtons;
    auto entry = std::find_if(entries.begin(), entries.end(), [cell](const GachaManager::BannerButtonEntry& e) { return e.button.Get() == cell; });
    if (entry == entries.end()) entries.push_back({cell, button->bannerData});
    else entry->banner = button->bannerData;
    const float scale = button->bannerData && button->bannerData == gm->currentSelectedBanner ? GachaManager::SELECTED_BANNER_SCALE : 1.0f;
    cell->transform()->localScale = {scale, scale, scale};
}
