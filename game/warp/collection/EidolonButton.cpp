/*
 * Shows one eidolon as locked or unlocked and, when pressed, has the doll perform the matching
 * dance and logs the press. Setup writes the state into the button's interactable flag, which is
 * also where unlocked() reads it back.
 */
#include "game/warp/collection/EidolonButton.h"

#include "engine/os/Analytics.h"
#include "game/catalogue/Character.h"
#include "game/warp/collection/CharacterHandler.h"

void EidolonButton::Awake() {
    button = GetComponent<engine::Button>();
    image = GetComponent<engine::Image>();
    // Starts with the locked picture. Setup has to come after this, or its unlocked picture would
    // be overwritten here.
    if (image) image->sprite = lockedSprite;
    if (button) button->onClick.AddListener([this] { OnClicked(); });
}

void EidolonButton::Setup(bool isUnlocked) {
    if (image) image->sprite = isUnlocked ? unlockedSprite : lockedSprite;
    if (button) button->interactable = isUnlocked;
    if (mark) mark->color = isUnlocked ? unlockedMarkColor : lockedMarkColor;
}

void EidolonButton::OnClicked() {
    auto* doll = CharacterHandler::Instance;
    if (!doll) return;
    doll->EidolonDance(eidolonIndex);
    const std::string characterId = doll->currentCharacter ? doll->currentCharacter->itemID : std::string();
    engine::Analytics::LogEvent("eidolon_clicked", 1,
                                {{"fb_content_id", "E" + std::to_string(eidolonIndex) + ", " + characterId},
                                 {"fb_description", "Player clicked on a character's eidolon button"}});
}
