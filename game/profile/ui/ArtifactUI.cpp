/*
 * Fills a relic tile from one equipment entry. Icons, level and main stat are written in place,
 * while the sub-stat rows are destroyed and made again on each Init.
 */
#include "game/profile/ui/ArtifactUI.h"

#include "game/profile/ui/ProfileIcon.h"
#include "engine/core/GameObject.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/ui/ArtifactSubstatUI.h"
#include "game/profile/ui/StatText.h"

void ArtifactUI::Init(int rankLevel, const MihomoAPIHandler::Flat& flat) {
    const MihomoManager* manager = MihomoManager::Instance;
    if (RefineLevel) RefineLevel->text = std::to_string(rankLevel);
    ProfileIcon::Show(MainArtifactIcon, manager ? manager->GetArtifactIcon(flat.equipType.value_or("")) : nullptr);
    const std::string mainId = flat.reliquaryMainstat ? flat.reliquaryMainstat->mainPropId.value_or("") : "";
    ProfileIcon::Show(MainArtifactStatIcon, manager ? manager->SpriteGetFightPropIcon(mainId, "") : nullptr);
    if (MainArtifactStats)
        MainArtifactStats->text = StatText::Named(flat.reliquaryMainstat ? flat.reliquaryMainstat->statValue : 0, mainId);
    // With a rankLevel of 4 and five stars, indices 0 to 3 are on and index 4 is off.
    for (std::size_t i = 0; i < StarList.size(); ++i)
        if (StarList[i]) StarList[i]->SetActive(static_cast<int>(i) < flat.rankLevel);
    if (!GridStatHolder) return;
    // Runs before the check for sub-stats, so a piece without them does not keep the previous
    // piece's rows.
    for (int i = 0; i < GridStatHolder->childCount(); ++i) engine::Destroy(GridStatHolder->GetChild(i));
    if (!flat.reliquarySubstats || !SubStatPrefabUI) return;
    for (const auto& stat : *flat.reliquarySubstats)
        if (ArtifactSubstatUI* row = SubStatPrefabUI(GridStatHolder)) row->Init(stat);
}
