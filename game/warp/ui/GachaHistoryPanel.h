#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GachaHistoryItem.h"

// The warp history: past pulls of the character or light cone view, five to a page, newest first,
// with the pity counters and pull statistics.
class GachaHistoryPanel : public engine::Component {
public:
    engine::Button* toggleBannerTypeButton = nullptr;
    bool isCharacterBanner = true;
    std::vector<engine::Text*> itemNames;
    engine::Text* currentPageNumber = nullptr;
    engine::Color threeStarColor{0.45f, 0.65f, 1, 1};
    engine::Color fourStarColor{0.75f, 0.5f, 1, 1};
    engine::Color fiveStarColor{1, 0.78f, 0.3f, 1};
    engine::Text* fourStarPityCounter = nullptr;
    engine::Text* fiveStarPityCounter = nullptr;
    engine::Button* resetPityButton = nullptr;
    engine::Text* totalPulls = nullptr;
    engine::Text* numberOfWins = nullptr;
    engine::Text* averagePullsForFiveStar = nullptr;
    std::vector<GachaHistoryItem> items;
    int itemsPerPage = 5;
    int currentPage = 0;

    void NextPage();
    void PreviousPage();
    void Refresh();
    void ToggleBannerType();
    void ResetPity();
    int PageCount() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void BuildItems();
    void ClampPage();
    void DrawPage();
    void ShowStatistics();
};
