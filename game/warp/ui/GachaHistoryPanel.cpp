/*
 * Shows the saved pulls of one banner type at a time, in reverse of their saved order. Refresh
 * rebuilds the filtered list and returns to the first page; NextPage and PreviousPage move the
 * page number, which ClampPage brings into range before DrawPage writes the lines. The statistics
 * are read when the panel is enabled, the pity counters on every update.
 */
#include "game/warp/ui/GachaHistoryPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/os/Analytics.h"
#include "engine/ui/RichText.h"
#include "game/core/DataPersistenceManager.h"
#include "game/warp/GachaManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

void GachaHistoryPanel::Awake() {
    isCharacterBanner = true;
    if (toggleBannerTypeButton) toggleBannerTypeButton->onClick.AddListener([this] { ToggleBannerType(); });
    if (resetPityButton) resetPityButton->onClick.AddListener([this] { ResetPity(); });
}

void GachaHistoryPanel::OnEnable() {
    Refresh();
    ShowStatistics();
    engine::Analytics::LogEvent("gacha_history_open", 1);
}

void GachaHistoryPanel::ToggleBannerType() {
    isCharacterBanner = !isCharacterBanner;
    Refresh();
}

void GachaHistoryPanel::ResetPity() {
    // Always the character record, whichever view is shown; the next save writes it.
    if (GachaManager::Instance) GachaManager::Instance->bannerCharacterProgress.ResetProgress();
}

void GachaHistoryPanel::BuildItems() {
    items.clear();
    auto* dpm = DataPersistenceManager::instance;
    // Works on a copy, so the filter and the reversal below leave the saved history as it is.
    if (dpm && dpm->gameData) items = dpm->gameData->gachaHistory;
    const bool characterView = isCharacterBanner;
    // An entry goes when both sides agree. The character view drops light cone warps and keeps
    // every other type; the other view keeps light cone warps only.
    std::erase_if(items, [characterView](const GachaHistoryItem& h) { return (h.warpType == WarpType::LightconeWarp) == characterView; });
    std::reverse(items.begin(), items.end());
}

void GachaHistoryPanel::Refresh() {
    BuildItems();
    currentPage = 0;
    // Blanks every line, because DrawPage touches no more than the first itemsPerPage of them.
    for (auto* line : itemNames) SetText(line, "");
    ClampPage();
    DrawPage();
}

int GachaHistoryPanel::PageCount() const {
    if (itemsPerPage <= 0) return 0;
    // Rounds up: with 5 per page, 11 entries give (11 + 5 - 1) / 5 = 3 pages, and an empty list
    // gives 0.
    return static_cast<int>((items.size() + static_cast<std::size_t>(itemsPerPage) - 1) / static_cast<std::size_t>(itemsPerPage));
}

void GachaHistoryPanel::ClampPage() {
    const int pages = PageCount();
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. The number shown is one higher, so an empty history reads 1.
    currentPage = pages == 0 ? 0 : std::clamp(currentPage, 0, pages - 1);
    SetText(currentPageNumber, std::to_string(currentPage + 1));
}

void GachaHistoryPanel::DrawPage() {
    for (int i = 0; i < itemsPerPage && i < static_cast<int>(itemNames.size()); ++i) {
        engine::Text* line = itemNames[static_cast<std::size_t>(i)];
        if (!line) continue;
        // With 5 per page and 11 entries, the third page puts entry 10 on its first line; the next
        // line asks for 11 and is blanked.
        const std::size_t at = static_cast<std::size_t>(itemsPerPage * currentPage + i);
        if (at >= items.size()) {
            line->SetText("");
            continue;
        }
        const GachaHistoryItem& entry = items[at];
        // The names come from the save file: shown as plain text, never as markup.
        line->SetText(engine::RichText::Escape(entry.itemName));
        line->color = entry.rarity == 5 ? fiveStarColor : entry.rarity == 4 ? fourStarColor : threeStarColor;
    }
}

void GachaHistoryPanel::NextPage() {
    // May step one past the end. ClampPage brings it back before DrawPage uses it, so on the last
    // page nothing changes.
    ++currentPage;
    ClampPage();
    DrawPage();
}

void GachaHistoryPanel::PreviousPage() {
    --currentPage;
    ClampPage();
    DrawPage();
}

void GachaHistoryPanel::ShowStatistics() {
    GachaManager* gm = GachaManager::Instance;
    if (!gm) return;
    SetText(totalPulls, std::to_string(gm->totalPulls));
    SetText(numberOfWins, std::to_string(gm->numberOfWins));
    // Whole-number division rounds down: 155 pulls with 2 five-stars read 77. The check keeps a
    // count of zero from being divided by.
    SetText(averagePullsForFiveStar, gm->fiveStarsPulled > 0 ? std::to_string(gm->totalPulls / gm->fiveStarsPulled) : "0");
}

// Reads the record afresh each time, so a toggle or ResetPity shows up without a call to redraw
// the counters.
void GachaHistoryPanel::Update() {
    GachaManager* gm = GachaManager::Instance;
    if (!gm) return;
    const BannerProgress& record = isCharacterBanner ? gm->bannerCharacterProgress : gm->bannerLightconeProgress;
    SetText(fourStarPityCounter, std::to_string(record.fourStarPityCounter));
    SetText(fiveStarPityCounter, std::to_string(record.fiveStarPityCounter));
}
