/*
 * Keeps a column of banner cells in step with the manager's list. Bind subscribes once to the
 * reload event, ReloadData replaces the cells and hands the manager the matching buttons, and
 * OnDestroy ends the subscription.
 */
#include "game/warp/ui/BannerListView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerButton.h"

void BannerListView::Awake() { Bind(); }
// Second chance for when the manager did not exist at Awake; once subscribed, Bind returns at
// once.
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

void BannerListView::ReloadData() {
    GachaManager* gm = GachaManager::Instance;
    for (int i = 0; i < gameObject->childCount(); ++i) engine::Destroy(gameObject->GetChild(i));
    cells = 0;
    if (!gm || !cellTemplate) return;
    gm->bannerButtons.clear();
    float top = 0;
    for (int i = 0; i < gm->GetNumberOfCells(); ++i) {
        BannerButton* cell = cellTemplate(gameObject);
        if (!cell) continue;
        cell->Setup(gm->GetCellBanner(i));
        if (auto* rt = engine::RectTransform::Of(cell->gameObject)) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            // The anchor is the top edge, so cells go down by negative offsets: with heights of
            // 100 and a spacing of 10 they sit at 0, -110 and -220.
            rt->anchoredPosition = {0, -top};
            top += rt->sizeDelta.y + cellSpacing;
        }
        gm->bannerButtons.push_back({cell->gameObject, cell->bannerData});
        ++cells;
    }
    // The buttons are new, so the selection is applied again once the list is complete.
    gm->SetBannerSelected(gm->currentSelectedBanner.get());
}
