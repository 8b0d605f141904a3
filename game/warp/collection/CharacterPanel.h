#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/warp/collection/CharacterSlotRow.h"

struct Character;
struct Item;
struct Lightcone;
class EidolonButton;
class ToggleButton;

enum class ScrollViewMode { Character = 0, Lightcone = 1 };

// The character screen: the grid of every character and light cone (owned ones selectable), the doll
// or the splash art of the selected character, its eidolons, and the ways into the light cone
// selection and the costume picker.
class CharacterPanel : public engine::Component {
public:
    static inline CharacterPanel* Instance = nullptr;
    static constexpr int COLUMNS = CharacterSlotRow::SLOTS;
    static constexpr float ROW_HEIGHT = 70;
    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float FADE_TIME = 0.2f;
    // The splash art and the light cone picture stand beside the open grid, smaller, instead of behind it.
    static constexpr float SIDE_PICTURE_X = 180;
    static constexpr float SIDE_PICTURE_SCALE = 0.48f;

    // The grid: a scrolling list of rows; only the rows in view exist, made by the row template and
    // filled again as they scroll out and back in.
    engine::RecycledList* gridListView = nullptr;
    std::function<CharacterSlotRow*(engine::GameObject* parent)> rowTemplate;
    engine::RectTransform* charactersPanel = nullptr;
    engine::CanvasGroup* costumeCanvasGroup = nullptr;
    engine::RectTransform* buttonsHolder = nullptr;
    engine::CanvasGroup* buttonsHolderCanvasGroup = nullptr;
    engine::Button* openButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* exitButton = nullptr;
    engine::Button* openCostumeButton = nullptr;
    engine::Button* characterDisplaySwitchButton = nullptr;
    engine::Button* confirmEquipLightconeButton = nullptr;
    engine::Button* switchScrollViewModeButton = nullptr;
    ToggleButton* switchScrollViewModeToggle = nullptr;
    // Optional: the switch's caption, naming the list it switches to.
    engine::Text* switchScrollViewModeLabel = nullptr;
    // Optional: the gifts and the speech box under the doll, put away while the costume picker is open.
    engine::CanvasGroup* giftsCanvasGroup = nullptr;
    // Optional: the pictures that move aside while the grid is open.
    std::vector<engine::RectTransform*> sidePictures;
    engine::RectTransform* eidolonsHolder = nullptr;
    std::vector<EidolonButton*> eidolonButtons;
    engine::Image* characterSplashArt = nullptr;
    engine::Image* lightconeSplashArt = nullptr;
    std::vector<engine::Image*> lightconeFrames;
    engine::CanvasGroup* characterSplashArtCanvasGroup = nullptr;
    engine::CanvasGroup* characterCanvasGroup = nullptr;
    engine::CanvasGroup* lightconeCanvasGroup = nullptr;
    bool isShowingSplashArt = false;
    engine::Text* currentCharacterName = nullptr;
    // The costume picker is open.
    bool chatOpen = false;
    std::vector<std::shared_ptr<Character>> allCharacters;
    std::vector<std::shared_ptr<Lightcone>> allLightcones;
    std::vector<std::shared_ptr<Item>> allCharactersItems;
    std::vector<std::shared_ptr<Item>> allLightconesItems;
    ScrollViewMode currentViewMode = ScrollViewMode::Character;
    // The light cone last shown or selected.
    std::shared_ptr<Lightcone> currentLightcone;

    void SetCurrentCharacter(const std::shared_ptr<Character>& character);
    void SwitchViewMode(ScrollViewMode mode, bool selectFirstObtainedCharacter);
    void SwitchCharacterDisplay();
    void HideLightconeShowCharacter();
    void OpenCostumePanel();
    void CloseCostumePanel();
    void ExitPanel();
    void OpenLightconeSelect();
    void CloseLightconeSelect();
    void OpenPanel();
    void ClosePanel();
    // The eidolon buttons of the doll's character, from the copies owned now.
    void RefreshEidolons();

    // The grid: rows for the current mode's list, each showing three items.
    int NumberOfRows() const;
    void SetRow(CharacterSlotRow* row, int rowIndex) const;
    void ReloadGrid();
    // Every row the list has made, in the order made (the ones out of view are inactive).
    const std::vector<CharacterSlotRow*>& Rows() const { return rows; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadCharacters();
    void LoadLightcones();
    // Once per frame until the catalogue is in: the character list, the grid and the first owned character.
    void SpawnCharactersOnceLoaded();
    void SelectFirstObtainedCharacter();
    void OnSlotClicked(CharacterSlot* slot);
    void ShowPanel();
    void HideGrid();
    void ShowOpenButton(bool show);
    void NormalButtons();
    void LightconeSelectButtons();
    void CostumeSelectButtons();
    void MoveSidePictures(bool aside);
    void ShowGifts(bool show);
    void SetName(const std::string& text);
    const std::vector<std::shared_ptr<Item>>& CurrentItems() const;
    engine::Routine ReloadNextFrame();
    void ConnectGrid();

    std::vector<CharacterSlotRow*> rows;
    bool charactersSpawned = false;
    engine::Subscription slotClickedSubscription;
};
