/*
 * Runs the collection screen: a grid of characters or light cones, the picture and name of the
 * chosen one, and the slides between the grid, costume and light cone selection layouts. The
 * catalogue fills the lists, the view mode picks which one is current, and the grid binds its rows
 * from that, so the mode has to be set before a reload. A slot click comes back as an event, and
 * the type of its item decides what is shown. The character itself lives in CharacterHandler and
 * the light cone choice in CharacterLightconeHandler, both reached through their Instance pointers
 * and checked for null.
 */
#include "game/warp/collection/CharacterPanel.h"

#include <algorithm>

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/ToggleButton.h"
#include "game/core/Utils.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/CostumesPanel.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/core/ui/UiTweens.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Gives null until both the persistence manager and its game data exist. The pointer leads into
// the manager's own record, so callers fetch it for each use instead of keeping it.
GameData* LiveRecord() {
    auto* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

// Accepts a null component, so a scene link left unset simply yields no group.
engine::CanvasGroup* GroupOf(engine::Component* c) {
    return c && c->gameObject ? c->gameObject->GetComponent<engine::CanvasGroup>() : nullptr;
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

void SetInteractable(engine::Button* button, bool value) {
    if (button) button->interactable = value;
}
}  // namespace

void CharacterPanel::Awake() { Instance = this; }

// Clears Instance only while it still points here; otherwise destroying an older panel would wipe
// the pointer to a newer one.
void CharacterPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

namespace {
bool CatalogueLoaded() { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; }
}  // namespace

// Wires the buttons once and brings the screen to its opening state: grid out, open button hidden.
// The catalogue may not be in yet, in which case Update finishes the spawning.
void CharacterPanel::Start() {
    SpawnCharactersOnceLoaded();
    currentViewMode = ScrollViewMode::Character;
    ShowOpenButton(false);
    ShowPanel();
    if (openButton) openButton->onClick.AddListener([this] { OpenPanel(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            // The same button serves two states: while a light cone is being picked it ends the
            // picking and restores the normal buttons, otherwise it just folds the grid away.
            if (CharacterLightconeHandler::Instance && CharacterLightconeHandler::Instance->inSelectMode)
                CloseLightconeSelect();
            else
                ClosePanel();
        });
    if (exitButton) exitButton->onClick.AddListener([this] { ExitPanel(); });
    if (openCostumeButton) openCostumeButton->onClick.AddListener([this] { OpenCostumePanel(); });
    if (characterDisplaySwitchButton) characterDisplaySwitchButton->onClick.AddListener([this] { SwitchCharacterDisplay(); });
    if (switchScrollViewModeButton)
        switchScrollViewModeButton->onClick.AddListener([this] {
            SwitchViewMode(currentViewMode == ScrollViewMode::Character ? ScrollViewMode::Lightcone : ScrollViewMode::Character, false);
        });
    // The event belongs to the slot class, not to one slot, so a single subscription also covers
    // slots the grid creates later.
    slotClickedSubscription = engine::Subscription(CharacterSlot::OnCharacterSlotClicked, [this](CharacterSlot* slot) { OnSlotClicked(slot); });
}

void CharacterPanel::OnEnable() {
    StartCoroutine(ReloadNextFrame());
    // New copies from the warp unlock eidolons without switching characters.
    RefreshEidolons();
}

engine::Routine CharacterPanel::ReloadNextFrame() {
    co_await engine::NextFrame();
    if (!charactersSpawned) co_return;  // Update spawns them once the catalogue is in
    ReloadGrid();
    // Nothing was owned when the characters were spawned; a warp since may have brought one.
    if (CharacterHandler::Instance && !CharacterHandler::Instance->currentCharacter && currentViewMode == ScrollViewMode::Character)
        SelectFirstObtainedCharacter();
}

// Called from Start and again on every Update, so it has to be cheap and harmless to repeat;
// charactersSpawned makes the work below happen once.
void CharacterPanel::SpawnCharactersOnceLoaded() {
    // The screen starts with the main scene, while the catalogue is still coming in: a character put on
    // the doll then finds none of its pieces, and the list would hold only the characters read so far.
    if (charactersSpawned || !CatalogueLoaded()) return;
    charactersSpawned = true;
    // A list that is already filled is left as it is, with no reload and no new selection.
    if (!allCharacters.empty()) return;
    engine::Log::Info("Spawning characters");
    LoadCharacters();
    ReloadGrid();
    // With no owned character this selects nothing, and the doll stays without one until
    // ReloadNextFrame tries again after a later enable.
    SelectFirstObtainedCharacter();
}

// The select mode and view mode are read afresh each frame, so code that changes them does not
// have to update the switch button, its toggle or its label.
void CharacterPanel::Update() {
    SpawnCharactersOnceLoaded();
    const bool selecting = CharacterLightconeHandler::Instance && CharacterLightconeHandler::Instance->inSelectMode;
    // Hidden during light cone selection, since switching to characters there would take away the
    // list being picked from.
    if (switchScrollViewModeButton) switchScrollViewModeButton->gameObject->SetActive(!selecting);
    if (switchScrollViewModeToggle) switchScrollViewModeToggle->isOn = currentViewMode == ScrollViewMode::Character;
    // The label names the mode a press leads to, not the current one.
    if (switchScrollViewModeLabel)
        switchScrollViewModeLabel->SetText(currentViewMode == ScrollViewMode::Character ? "Show light cones" : "Show characters");
}

// --- Lists and grid --------------------------------------------------------------------------------

void CharacterPanel::LoadCharacters() {
    allCharacters.clear();
    allCharactersItems.clear();
    if (!AssetsManager::Instance) return;
    for (const auto& c : AssetsManager::Instance->characters) {
        // The same characters go into two lists in the same order: one typed for selection, one as
        // plain items for the grid.
        allCharacters.push_back(c);
        allCharactersItems.push_back(c);
    }
}

void CharacterPanel::LoadLightcones() {
    engine::Log::Info("Spawning lightcones");
    allLightcones.clear();
    allLightconesItems.clear();
    if (!AssetsManager::Instance) return;
    allLightcones = AssetsManager::Instance->lightcones;
    // Higher rarity comes first and equal rarity falls back to the id order, so a cone of rarity 5
    // stands before one of rarity 4 whatever their ids.
    std::stable_sort(allLightcones.begin(), allLightcones.end(), [](const auto& a, const auto& b) {
        if (a->rarity != b->rarity) return a->rarity > b->rarity;
        return Utils::IdLess(a->itemID, b->itemID);
    });
    // Must follow the sort, because the grid shows this list in the order it is filled here.
    for (const auto& l : allLightcones) allLightconesItems.push_back(l);
}

// Lets the grid code work on plain items without knowing the mode. The result refers to the member
// list, so it should not be held across a reload of that list.
const std::vector<std::shared_ptr<Item>>& CharacterPanel::CurrentItems() const {
    return currentViewMode == ScrollViewMode::Character ? allCharactersItems : allLightconesItems;
}

int CharacterPanel::NumberOfRows() const {
    const int items = static_cast<int>(CurrentItems().size());
    // Rounds up so a partly filled last row still counts. Were COLUMNS 3, 7 items would give (7 +
    // 2) / 3 = 3 rows, and no items would give 2 / 3 = 0.
    return (items + COLUMNS - 1) / COLUMNS;
}

// Relies on the row having at least COLUMNS entries in slots; single entries may be null.
void CharacterPanel::SetRow(CharacterSlotRow* row, int rowIndex) const {
    const auto& items = CurrentItems();
    for (int i = 0; i < COLUMNS; ++i) {
        CharacterSlot* slot = row->slots[static_cast<std::size_t>(i)];
        if (!slot) continue;
        const std::size_t index = static_cast<std::size_t>(rowIndex * COLUMNS + i);
        // Cells past the end of the list are set to null explicitly, so a row reused after a
        // switch to a shorter list does not keep old items. Were COLUMNS 3, row 2 would cover
        // indices 6 to 8, and with 7 items only the first cell would be filled.
        slot->SetCell(index < items.size() ? items[index] : nullptr);
    }
}

void CharacterPanel::ConnectGrid() {
    // Runs before every reload, but a makeCell already in place shows that the callbacks are
    // connected.
    if (!gridListView || gridListView->makeCell) return;
    gridListView->vertical = true;
    gridListView->cellSize = ROW_HEIGHT;
    gridListView->makeCell = [this](engine::GameObject* content) -> engine::GameObject* {
        if (!rowTemplate) return nullptr;
        CharacterSlotRow* row = rowTemplate(content);
        if (!row) return nullptr;
        rows.push_back(row);
        return row->gameObject;
    };
    // Looks the items up at bind time through SetRow, so the same callbacks serve both view modes.
    gridListView->bindCell = [this](engine::GameObject* cell, int index) {
        if (auto* row = cell->GetComponent<CharacterSlotRow>()) SetRow(row, index);
    };
}

void CharacterPanel::ReloadGrid() {
    ConnectGrid();
    if (gridListView) gridListView->ReloadData(NumberOfRows());
    // Done after the reload, when the list has had its chance to add rows, so the bar ends up last
    // among its siblings.
    if (engine::Transform* bar = Utils::FindDeepChild(transform(), "Scrollbar")) bar->gameObject->SetAsLastSibling();
}

// Takes the first owned character in catalogue order. If the save is not there or nothing is
// owned, the doll and the name stay as they are.
void CharacterPanel::SelectFirstObtainedCharacter() {
    GameData* record = LiveRecord();
    if (!record) return;
    for (const auto& c : allCharacters)
        if (record->HasObtainedItem(c->itemID)) {
            SetCurrentCharacter(c);
            // SetCurrentCharacter does not touch the name, so it is written separately.
            SetName(c->itemName);
            return;
        }
}

// The mode is stored first because ReloadGrid sizes and fills the rows from it. Light cones are
// read on first need, and a list that stayed empty is tried again at the next switch.
void CharacterPanel::SwitchViewMode(ScrollViewMode mode, bool selectFirstObtainedCharacter) {
    currentViewMode = mode;
    if (mode == ScrollViewMode::Lightcone && allLightcones.empty()) LoadLightcones();
    ReloadGrid();
    if (selectFirstObtainedCharacter && mode == ScrollViewMode::Character) SelectFirstObtainedCharacter();
}

// --- Selection -------------------------------------------------------------------------------------

void CharacterPanel::SetCurrentCharacter(const std::shared_ptr<Character>& character) {
    if (!character) {
        engine::Log::Warning("No character found, maybe the player doesn't have any character?");
        return;
    }
    auto* doll = CharacterHandler::Instance;
    // The doll is dressed only for a different character; choosing the same one again just
    // refreshes the eidolons below.
    if (doll && doll->currentCharacter != character) doll->SetCurrentCharacter(character);
    RefreshEidolons();
}

void CharacterPanel::RefreshEidolons() {
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter) return;
    int quantity = 0;
    if (GameData* record = LiveRecord())
        if (const ObtainedItem* owned = record->GetObtainedItem(doll->currentCharacter->itemID)) quantity = owned->quantity;
    // The first copy is the character itself and each further copy unlocks one eidolon: with 3
    // copies, buttons 0 and 1 are on. An unowned character has quantity 0, and the comparison with
    // -1 must stay signed or every button would light up.
    for (std::size_t i = 0; i < eidolonButtons.size(); ++i)
        if (eidolonButtons[i]) eidolonButtons[i]->Setup(static_cast<int>(i) < quantity - 1);
}

void CharacterPanel::SetName(const std::string& text) {
    if (currentCharacterName) currentCharacterName->text = text;
}

// Tries the item as a character first, then as a light cone; a slot without an item is ignored.
void CharacterPanel::OnSlotClicked(CharacterSlot* slot) {
    if (!slot || !slot->itemData) return;
    if (auto character = std::dynamic_pointer_cast<Character>(slot->itemData)) {
        SetAlpha(lightconeCanvasGroup, 0);
        SetCurrentCharacter(character);
        // The splash art choice carries over from one character to the next, so a click while it
        // is on shows the new character's art and description instead of the doll and name.
        SetAlpha(characterCanvasGroup, isShowingSplashArt ? 0 : 1);
        SetAlpha(characterSplashArtCanvasGroup, isShowingSplashArt ? 1 : 0);
        SetName(isShowingSplashArt ? character->characterDescription : character->itemName);
        if (characterSplashArt) characterSplashArt->sprite = CollectionArt::Get(character->splashArt);
        engine::Analytics::LogEvent("character_slot_clicked", 1,
                                    {{"fb_content_id", character->itemID},
                                     {"fb_description", "Player clicked on a character slot in the character panel"}});
        return;
    }
    auto lightcone = std::dynamic_pointer_cast<Lightcone>(slot->itemData);
    if (!lightcone) return;
    // Stored before the select mode check, so the last clicked cone is remembered in both cases.
    currentLightcone = lightcone;
    // While selecting, the click only goes to the handler: the doll stays visible, the large light
    // cone picture is not opened and no event is logged.
    if (CharacterLightconeHandler::Instance && CharacterLightconeHandler::Instance->inSelectMode) {
        CharacterLightconeHandler::Instance->OnLightconeSeleted(lightcone);
        return;
    }
    SetAlpha(characterCanvasGroup, 0);
    SetAlpha(characterSplashArtCanvasGroup, 0);
    SetAlpha(lightconeCanvasGroup, 1);
    if (lightconeSplashArt) lightconeSplashArt->sprite = CollectionArt::Get(lightcone->splashArt);
    SetName(lightcone->itemName);
    engine::Analytics::LogEvent("lightcone_slot_clicked", 1,
                                {{"fb_content_id", lightcone->itemID},
                                 {"fb_description", "Player clicked on a lightcone slot in the character panel"}});
}

void CharacterPanel::SwitchCharacterDisplay() {
    auto* doll = CharacterHandler::Instance;
    if (!doll || !doll->currentCharacter) return;
    const auto& character = doll->currentCharacter;
    isShowingSplashArt = !isShowingSplashArt;
    if (isShowingSplashArt && characterSplashArt) characterSplashArt->sprite = CollectionArt::Get(character->splashArt);
    for (auto* frame : lightconeFrames)
        if (frame) frame->gameObject->SetActive(!isShowingSplashArt);
    // With the light cone picture in front, the switch still flips the flag and the frames but
    // leaves the character layers hidden. The new choice shows at the next character click.
    if (lightconeCanvasGroup && lightconeCanvasGroup->alpha >= 1) {
        if (currentLightcone) SetName(currentLightcone->itemName);
        return;
    }
    SetName(isShowingSplashArt ? character->characterDescription : character->itemName);
    SetAlpha(characterCanvasGroup, isShowingSplashArt ? 0 : 1);
    SetAlpha(characterSplashArtCanvasGroup, isShowingSplashArt ? 1 : 0);
}

void CharacterPanel::HideLightconeShowCharacter() {
    SetAlpha(characterCanvasGroup, 1);
    SetAlpha(characterSplashArtCanvasGroup, 0);
    SetAlpha(lightconeCanvasGroup, 0);
    auto* doll = CharacterHandler::Instance;
    if (doll && doll->currentCharacter) SetName(doll->currentCharacter->itemName);
}

// --- Panel moves -----------------------------------------------------------------------------------

void CharacterPanel::ShowPanel() {
    if (charactersPanel) {
        UiTweens::AnchoredX(charactersPanel, 360, MOVE_TIME);
        if (auto* group = charactersPanel->gameObject->GetComponent<engine::CanvasGroup>()) {
            // Starts from invisible so the grid fades in fully even if it was already shown.
            group->alpha = 0;
            UiTweens::Fade(group, 1, MOVE_TIME);
        }
    }
    if (currentCharacterName) UiTweens::AnchoredX(currentCharacterName->rectTransform(), 55, MOVE_TIME);
    if (eidolonsHolder) UiTweens::AnchoredX(eidolonsHolder, 330, MOVE_TIME);
    MoveSidePictures(true);
    if (CharacterHandler::Instance) CharacterHandler::Instance->CharacterPanelOpenMoveToRight();
}

// Moves and shrinks or grows the pictures together; passing false returns them to x 0 and scale 1.
void CharacterPanel::MoveSidePictures(bool aside) {
    for (auto* rect : sidePictures) {
        if (!rect) continue;
        UiTweens::AnchoredX(rect, aside ? SIDE_PICTURE_X : 0.0f, MOVE_TIME);
        engine::TransformTweens::Scale(rect, aside ? SIDE_PICTURE_SCALE : 1.0f, MOVE_TIME);
    }
}

void CharacterPanel::ShowGifts(bool show) {
    if (!giftsCanvasGroup) return;
    UiTweens::Fade(giftsCanvasGroup, show ? 1.0f : 0.0f, FADE_TIME);
    // Input is switched at once while the fade still runs, so gifts on their way out can no longer
    // be pressed or block what lies beneath.
    giftsCanvasGroup->interactable = show;
    giftsCanvasGroup->blocksRaycasts = show;
}

// Leaves the doll and the open button alone, because callers differ: ClosePanel centres the doll
// and shows the button, while OpenCostumePanel sends the doll left and hides it.
void CharacterPanel::HideGrid() {
    if (charactersPanel) {
        UiTweens::AnchoredX(charactersPanel, 20, MOVE_TIME);
        if (auto* group = charactersPanel->gameObject->GetComponent<engine::CanvasGroup>()) UiTweens::Fade(group, 0, MOVE_TIME);
    }
    if (eidolonsHolder) UiTweens::AnchoredX(eidolonsHolder, 35, MOVE_TIME);
    if (currentCharacterName) UiTweens::AnchoredX(currentCharacterName->rectTransform(), 100, MOVE_TIME);
    MoveSidePictures(false);
}

// Slides the button between x 33 and x -50 and fades it if it has a canvas group. Whether it can
// be pressed is not changed here.
void CharacterPanel::ShowOpenButton(bool show) {
    if (!openButton) return;
    if (auto* group = GroupOf(openButton)) UiTweens::Fade(group, show ? 1.0f : 0.0f, MOVE_TIME);
    UiTweens::AnchoredX(engine::RectTransform::Of(openButton->gameObject), show ? 33.0f : -50.0f, MOVE_TIME);
}

void CharacterPanel::OpenPanel() {
    ShowOpenButton(false);
    ShowPanel();
}

void CharacterPanel::ClosePanel() {
    HideGrid();
    ShowOpenButton(true);
    if (CharacterHandler::Instance) CharacterHandler::Instance->CharacterPanelCloseMoveToCenter();
}

// Undoes both other layouts: the holder returns to its origin from below (light cone selection) or
// from the right (costumes), and the confirm button goes back down and is disabled.
void CharacterPanel::NormalButtons() {
    if (buttonsHolder) UiTweens::Anchored(buttonsHolder, {0, 0}, MOVE_TIME);
    if (buttonsHolderCanvasGroup) {
        UiTweens::Fade(buttonsHolderCanvasGroup, 1, FADE_TIME);
        buttonsHolderCanvasGroup->interactable = true;
    }
    if (confirmEquipLightconeButton) {
        UiTweens::Anchored(engine::RectTransform::Of(confirmEquipLightconeButton->gameObject), {-75, -35}, MOVE_TIME);
        confirmEquipLightconeButton->interactable = false;
    }
}

// Swaps the two sets of buttons: the normal ones sink out and stop taking input while the confirm
// button rises from y -35 to y 35.
void CharacterPanel::LightconeSelectButtons() {
    if (buttonsHolder) UiTweens::Anchored(buttonsHolder, {0, -75}, MOVE_TIME);
    if (buttonsHolderCanvasGroup) {
        UiTweens::Fade(buttonsHolderCanvasGroup, 0, FADE_TIME);
        buttonsHolderCanvasGroup->interactable = false;
    }
    if (confirmEquipLightconeButton) {
        UiTweens::Anchored(engine::RectTransform::Of(confirmEquipLightconeButton->gameObject), {-75, 35}, MOVE_TIME);
        confirmEquipLightconeButton->interactable = true;
    }
}

// Leaves the confirm button alone, and NormalButtons brings the holder back afterwards.
void CharacterPanel::CostumeSelectButtons() {
    if (buttonsHolder) UiTweens::Anchored(buttonsHolder, {200, 0}, MOVE_TIME);
    if (buttonsHolderCanvasGroup) {
        UiTweens::Fade(buttonsHolderCanvasGroup, 0, FADE_TIME);
        buttonsHolderCanvasGroup->interactable = false;
    }
}

// chatOpen tells whether the costume page is open. The first press then only closes that page, and
// a second one leaves for the gacha panel.
void CharacterPanel::ExitPanel() {
    if (chatOpen) {
        CloseCostumePanel();
        return;
    }
    if (PanelSwitcher::Instance) PanelSwitcher::Instance->OpenGachaPanel();
}

void CharacterPanel::OpenCostumePanel() {
    chatOpen = true;
    HideGrid();
    if (CharacterHandler::Instance) CharacterHandler::Instance->CostumeOpenMoveToLeft();
    CostumeSelectButtons();
    // The zoomed doll reaches down over where the gifts are.
    ShowGifts(false);
    // Both grid buttons are locked while the costume page is up, since opening or closing the grid
    // would move the doll away from its costume position. CloseCostumePanel unlocks them.
    SetInteractable(openButton, false);
    SetInteractable(closeButton, false);
    if (costumeCanvasGroup) {
        costumeCanvasGroup->alpha = 0;
        UiTweens::AnchoredX(engine::RectTransform::Of(costumeCanvasGroup->gameObject), 0, MOVE_TIME);
        UiTweens::Fade(costumeCanvasGroup, 1, FADE_TIME);
        costumeCanvasGroup->interactable = true;
        costumeCanvasGroup->blocksRaycasts = true;
    }
    if (currentCharacterName) currentCharacterName->gameObject->SetActive(false);
    // Needed when the grid was already folded, as the open button is then on screen.
    ShowOpenButton(false);
    // Refilled, not only rebuilt: the picker may have started before the catalogue or the save were there.
    if (CostumesPanel::Instance) CostumesPanel::Instance->RefreshClothingsList();
}

// Reverses OpenCostumePanel except for the grid, which stays folded even if it was out before; the
// open button is shown so the player can bring it back.
void CharacterPanel::CloseCostumePanel() {
    chatOpen = false;
    if (CharacterHandler::Instance) CharacterHandler::Instance->CostumeCloseMoveToCenter();
    NormalButtons();
    ShowGifts(true);
    SetInteractable(openButton, true);
    SetInteractable(closeButton, true);
    if (costumeCanvasGroup) {
        costumeCanvasGroup->alpha = 1;
        UiTweens::AnchoredX(engine::RectTransform::Of(costumeCanvasGroup->gameObject), 200, MOVE_TIME);
        UiTweens::Fade(costumeCanvasGroup, 0, FADE_TIME);
        costumeCanvasGroup->interactable = false;
        costumeCanvasGroup->blocksRaycasts = false;
    }
    if (currentCharacterName) currentCharacterName->gameObject->SetActive(true);
    ShowOpenButton(true);
}

// Prepares only the screen and does not set inSelectMode. The stored cone becomes the current one,
// or null when the character has none, and the doll is kept because the switch is told not to
// select a character.
void CharacterPanel::OpenLightconeSelect() {
    currentLightcone = CharacterLightconeHandler::Instance ? CharacterLightconeHandler::Instance->StoredLightcone() : nullptr;
    HideLightconeShowCharacter();
    ShowOpenButton(false);
    ShowPanel();
    SwitchViewMode(ScrollViewMode::Lightcone, false);
    LightconeSelectButtons();
}

// Folds the grid, puts it back on characters and restores the normal buttons. The select flag is
// cleared here, after which grid clicks and the close button act normally again.
void CharacterPanel::CloseLightconeSelect() {
    ClosePanel();
    SwitchViewMode(ScrollViewMode::Character, false);
    NormalButtons();
    if (auto* handler = CharacterLightconeHandler::Instance) {
        handler->inSelectMode = false;
        handler->EquipOldLightcone();
    }
}
