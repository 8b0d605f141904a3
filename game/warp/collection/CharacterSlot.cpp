/*
 * Fills one grid cell from a catalogue item and keeps its selection frame in step with the rest of
 * the screen. SetCell does the work that depends on the item: colour, art, pivot and ownership.
 * Update then compares the item's pointer each frame with what the doll, the light cone handler or
 * the panel holds, so no selection event is needed. A press only raises the static event with this
 * cell and changes nothing here.
 */
#include "game/warp/collection/CharacterSlot.h"

#include "game/core/DataPersistenceManager.h"
#include "game/catalogue/ItemType.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CollectionArt.h"

void CharacterSlot::Start() { Bind(); }

// Bound on the first fill as well as on start: a cell may be pressed before its first frame.
void CharacterSlot::Bind() {
    // The flag keeps a second listener off the button, which would raise the event twice for one
    // press. Without a button it stays false, so a later call can still bind.
    if (!button || bound) return;
    bound = true;
    button->onClick.AddListener([this] { OnCharacterSlotClicked.Invoke(this); });
}

void CharacterSlot::SetCell(const std::shared_ptr<Item>& item) {
    Bind();
    itemData = item;
    if (!item) {
        gameObject->SetActive(false);
        return;
    }
    gameObject->SetActive(true);
    if (background) background->color = item->rarity == 5 ? fiveStarColor : item->rarity == 4 ? fourStarColor : defaultColor;
    const bool isCharacter = item->itemType == ItemType::Character;
    if (characterUI) characterUI->SetActive(isCharacter);
    if (lightconeUI) lightconeUI->SetActive(!isCharacter);
    auto art = CollectionArt::Get(item->splashArt);
    engine::Image* image = isCharacter ? itemSprite : lightconeSprite;
    engine::RectTransform* rect = isCharacter ? itemSpriteRect : lightconeSpriteRect;
    if (image) image->sprite = art;
    // A sprite built by CollectionArt has its pivot at the centre of its opaque pixels, so copying
    // it puts that centre, not the file's, at the anchored position.
    if (rect && art) rect->pivot = art->pivot;
    if (!isCharacter && rect) rect->anchoredPosition = {0, 0};
    if (const auto* character = dynamic_cast<const Character*>(item.get()); character && rect)
        if (auto it = portraitY.find(character->bodyType); it != portraitY.end()) rect->anchoredPosition.y = it->second;
    using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
    auto* persistence = DataPersistenceManager::instance;
    // Ownership is read only here, so an item obtained later needs another SetCell to lift the
    // cover. Missing save data counts as not owned.
    aquiredItem = persistence && persistence->gameData && persistence->gameData->HasObtainedItem(item->itemID);
    if (notAquiredCover) notAquiredCover->gameObject->SetActive(!aquiredItem);
    if (button) button->interactable = aquiredItem;
}

void CharacterSlot::Update() {
    if (!itemData) return;
    selected = false;
    if (itemData->itemType == ItemType::Character) {
        auto* doll = CharacterHandler::Instance;
        selected = doll && doll->currentCharacter && doll->currentCharacter.get() == itemData.get();
    } else {
        auto* handler = CharacterLightconeHandler::Instance;
        const Item* marked = nullptr;
        // In select mode the frame follows the handler's candidate, otherwise the panel's current
        // cone. A null mark matches no cell, since itemData is set by now.
        if (handler && handler->inSelectMode)
            marked = handler->currentSelectedLightcone.get();
        else if (CharacterPanel::Instance)
            marked = CharacterPanel::Instance->currentLightcone.get();
        selected = marked == itemData.get();
    }
    if (selectedFrame) selectedFrame->gameObject->SetActive(selected);
}
