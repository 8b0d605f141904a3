/*
 * Carries out one choice of the costume picker. A press changes the doll first and raises
 * OnCostumeButtonClicked afterwards, so listeners find the clothes already changed. The press does
 * not mark the button itself; CostumesPanel does that for its buttons when it hears the event.
 */
#include "game/warp/collection/CostumeButton.h"

#include "engine/os/Analytics.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CostumeUI.h"
#include "game/warp/collection/CostumesPanel.h"

// Bound on first use as well as on start: a button taken from the pool can be pressed before its first frame.
void CostumeButton::Start() { Bind(); }

void CostumeButton::Bind() {
    if (button && !bound) {
        bound = true;
        button->onClick.AddListener([this] { OnClicked(); });
    }
}

void CostumeButton::Setup(const std::shared_ptr<CharacterClothing>& piece, bool selected, bool emptyCostume) {
    Bind();
    costume = piece;
    isEmptyCostume = emptyCostume;
    SetSelected(selected);
    if (piece && costumeUI) costumeUI->Setup(*piece);
}

void CostumeButton::SetSelected(bool selected) {
    selectedNow = selected;
    if (selectedIndicator) selectedIndicator->gameObject->SetActive(selected);
    // The scale is written in both cases because a reused button may still be enlarged from its
    // last showing.
    const float s = selected ? SELECTED_SCALE : 1;
    transform()->localScale = {s, s, s};
}

void CostumeButton::OnClicked() {
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter) return;
    if (isEmptyCostume || !costume) {
        // The empty choice has no piece to name its slot, so the picker's current filter does, or
        // Head without a picker. The event is raised even if nothing was worn there.
        const ClotheType slot = CostumesPanel::Instance ? CostumesPanel::Instance->currentFilter : ClotheType::Head;
        if (auto worn = doll->GetEquippedClotheOfType(slot)) doll->RemoveEquipedClothe(worn);
        OnCostumeButtonClicked.Invoke(nullptr);
        return;
    }
    doll->EquipClothe(costume, false);
    OnCostumeButtonClicked.Invoke(costume.get());
    engine::Analytics::LogEvent("costume_button_clicked", 1,
                                {{"fb_content_id", costume->itemID},
                                 {"fb_description", "Player clicked on a costume to equip on the character"}});
}
