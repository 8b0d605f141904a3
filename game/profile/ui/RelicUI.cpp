/*
 * Shows one relic record on a reusable card. Setup writes the piece, main stat and rank in place
 * and exchanges the sub-stat rows through rowPool, with spawnedSubstats listing the rows in use.
 * The colour table is filled from rankColors only while it is empty, on enable or when a rank is
 * shown, so later changes to rankColors do not reach a filled table.
 */
#include "game/profile/ui/RelicUI.h"

#include "game/profile/ui/ProfileIcon.h"
#include "engine/core/GameObject.h"
#include "game/profile/CharacterStatRecommendation.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/RelicSubStatUI.h"

void RelicUI::OnEnable() { FillRankColors(); }

void RelicUI::FillRankColors() {
    if (relicRankColorTable.empty())
        for (const auto& entry : rankColors) relicRankColorTable[entry.rank] = entry.color;
}

void RelicUI::OnDisable() {
    // Only a card put back in its pool gives up its rows; one hidden with its screen keeps them.
    if (!gameObject->activeSelf()) ReleaseRows();
}

void RelicUI::ReleaseRows() {
    for (RelicSubStatUI* row : spawnedSubstats) rowPool.Release(row);
    // Without this, the next release would hand the same rows back a second time.
    spawnedSubstats.clear();
}

void RelicUI::Setup(const MihomoAPIHandler::RelicInfo& relicInfo, CharacterStatRecommendation* statRecommendation,
                    const std::optional<std::string>& rank) {
    const MihomoManager* manager = MihomoManager::Instance;
    const std::string level = std::to_string(relicInfo.Level);
    ProfileIcon::Show(pieceIcon, manager ? manager->GetRelicPieceIcon(relicInfo.Type) : nullptr);
    if (pieceName) pieceName->text = (manager ? manager->GetRelicPieceName(relicInfo.Type) : std::string()) + " +" + level;
    if (pieceLevel) {
        pieceLevel->text = "+" + level;
        pieceLevel->color = relicInfo.Rarity == 4 ? fourStarColor : relicInfo.Rarity == 5 ? fiveStarColor : engine::Color::White();
    }

    if (mainStatUI) {
        // A relic without a main stat goes through Setup with empty strings, so the previous
        // relic's text is replaced.
        const std::string name = relicInfo.MainAffix ? relicInfo.MainAffix->Name.value_or("") : "";
        const std::string display = relicInfo.MainAffix ? relicInfo.MainAffix->Display.value_or("") : "";
        mainStatUI->Setup(manager ? manager->GetStatIcon(name) : nullptr, RelicSubStatUI::DisplayStatName(name), display);
        mainStatUI->SetScale({MAIN_STAT_SCALE, MAIN_STAT_SCALE, MAIN_STAT_SCALE});
    }

    if (relicRank) {
        if (!rank || rank->empty()) {
            relicRank->gameObject->SetActive(false);
            relicRank->color = engine::Color::White();
        } else {
            relicRank->gameObject->SetActive(true);
            relicRank->text = "  " + *rank;
            // A card made and enabled before its colours were handed to it fills its table now.
            FillRankColors();
            // A letter without a colour of its own stays white.
            const auto it = relicRankColorTable.find(*rank);
            relicRank->color = it != relicRankColorTable.end() ? it->second : engine::Color::White();
        }
    }

    // Setup may run again on a card still in use, so its old rows go back first and do not pile up
    // under the holder.
    ReleaseRows();
    for (const auto& sub : relicInfo.SubAffix) {
        RelicSubStatUI* row = rowPool.Get(subStatHolder, subStatUIPrefab);
        if (!row) continue;
        // A row counts as preferred only when there is a recommendation and the stat has a name to
        // look up.
        row->Setup(sub, statRecommendation && sub.Name && statRecommendation->IsPreferredStat(*sub.Name));
        row->SetScale({1, 1, 1});
        spawnedSubstats.push_back(row);
    }
}
