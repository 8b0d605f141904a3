/*
 * Lets the player try light cones on the doll's character and saves the chosen id in the settings
 * store. OpenLightconeSelect turns select mode on, CharacterPanel then passes each light cone
 * clicked in its grid to OnLightconeSeleted, and ConfirmSelectLightcone saves or clears the
 * choice. Leaving the mode goes through EquipOldLightcone, which shows whatever is stored, so an
 * unconfirmed preview disappears. A character must be on the doll, since the settings key is built
 * from its itemID.
 */
#include "game/warp/collection/CharacterLightconeHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/core/AssetsManager.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/LightconeParticle.h"

void CharacterLightconeHandler::Awake() {
    Instance = this;
    if (!confirmSelectText && confirmSelectButton) confirmSelectText = confirmSelectButton->gameObject->GetComponentInChildren<engine::Text>(true);
}

void CharacterLightconeHandler::Start() {
    // Repeats the lookup from Awake for a button that was linked only afterwards.
    if (!confirmSelectText && confirmSelectButton) confirmSelectText = confirmSelectButton->gameObject->GetComponentInChildren<engine::Text>(true);
    if (confirmSelectButton) confirmSelectButton->onClick.AddListener([this] { ConfirmSelectLightcone(); });
}

void CharacterLightconeHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string CharacterLightconeHandler::KeyFor(const Character& character) { return character.itemID + KEY_SUFFIX; }

std::shared_ptr<Lightcone> CharacterLightconeHandler::StoredLightcone() const {
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter) return nullptr;
    const std::string id = engine::Settings::GetString(KeyFor(*doll->currentCharacter), "");
    if (id.empty() || !AssetsManager::Instance) return nullptr;
    return AssetsManager::Instance->GetLightcone(id);
}

// Compares pointers, not ids, so the selection must be the very object the catalogue returns for
// the stored id. With nothing selected and nothing stored it still answers true, which makes the
// button read equipText.
bool CharacterLightconeHandler::IsNew(const std::shared_ptr<Lightcone>& selection) const {
    const auto stored = StoredLightcone();
    return selection != stored || (!selection && !stored);
}

void CharacterLightconeHandler::UpdateConfirmText() {
    if (confirmSelectText) confirmSelectText->text = IsNew(currentSelectedLightcone) ? equipText : unequipText;
}

void CharacterLightconeHandler::Show(const std::shared_ptr<Lightcone>& lightcone) {
    if (lightconeUI) lightconeUI->SetActive(true);
    if (lightconeParticleHandler) lightconeParticleHandler->SetLightcone(lightcone);
    if (lightconeImage && lightcone) {
        lightconeImage->sprite = CollectionArt::Get(lightcone->splashArt);
        engine::RectTransform* rect = lightconeImageRect ? lightconeImageRect : lightconeImage->rectTransform();
        // Taking over the sprite's pivot before zeroing the position puts that point of the art on
        // the anchor, whatever pivot the previous art had.
        if (lightconeImage->sprite) rect->pivot = lightconeImage->sprite->pivot;
        rect->anchoredPosition = {0, 0};
    }
}

void CharacterLightconeHandler::Hide() {
    if (lightconeUI) lightconeUI->SetActive(false);
    if (lightconeParticleHandler) lightconeParticleHandler->RemoveLightcone();
}

void CharacterLightconeHandler::OpenLightconeSelect() {
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter) {
        engine::Log::Info("A character must be selected first before equipping lightcone");
        return;
    }
    inSelectMode = true;
    if (CharacterPanel::Instance) CharacterPanel::Instance->OpenLightconeSelect();
    currentSelectedLightcone = StoredLightcone();
    UpdateConfirmText();
}

void CharacterLightconeHandler::OnLightconeSeleted(const std::shared_ptr<Lightcone>& lightcone) {
    currentSelectedLightcone = lightcone;
    UpdateConfirmText();
    Show(lightcone);
}

// Confirming the light cone that is already stored takes it off: the key is emptied, but select
// mode and the selection stay, so a second press equips it again.
void CharacterLightconeHandler::ConfirmSelectLightcone() {
    if (!currentSelectedLightcone) {
        engine::Log::Warning("There's no selected lightcone!");
        return;
    }
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter) return;
    const std::string key = KeyFor(*doll->currentCharacter);
    if (!IsNew(currentSelectedLightcone)) {
        Hide();
        engine::Settings::SetString(key, "");
        if (confirmSelectText) confirmSelectText->text = equipText;
        return;
    }
    Show(currentSelectedLightcone);
    engine::Settings::SetString(key, currentSelectedLightcone->itemID);
    // The id must be saved by now: closing ends in EquipOldLightcone, which reads it back and
    // would otherwise bring up the previous light cone.
    if (CharacterPanel::Instance)
        CharacterPanel::Instance->CloseLightconeSelect();
    else
        OnLightconeSelectExit();
}

void CharacterLightconeHandler::OnLightconeSelectExit() {
    inSelectMode = false;
    EquipOldLightcone();
}

void CharacterLightconeHandler::EquipOldLightcone() {
    const auto stored = StoredLightcone();
    if (!stored) {
        Hide();
        return;
    }
    Show(stored);
}
