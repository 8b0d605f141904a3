/*
 * Fills one sub-stat row: the same property ID, empty when the entry has none, goes to both the
 * value's text and the icon lookup.
 */
#include "game/profile/ui/ArtifactSubstatUI.h"

#include "game/profile/ui/ProfileIcon.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/ui/StatText.h"

void ArtifactSubstatUI::Init(const MihomoAPIHandler::EquipmentStats& Substat) {
    const std::string id = Substat.appendPropID.value_or("");
    if (SubstatValue) SubstatValue->text = StatText::Named(Substat.statValue, id);
    ProfileIcon::Show(SubstatIcon, MihomoManager::Instance ? MihomoManager::Instance->SpriteGetFightPropIcon(id, "") : nullptr);
}
