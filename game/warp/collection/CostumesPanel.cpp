/*
 * Runs the costume picker: it gathers the owned pieces and fills the holder with pooled buttons
 * for the slot in currentFilter. A change of filter or a purchase goes through SpawnCostumes,
 * which puts every shown button back and takes buttons anew. A click on a costume only marks the
 * buttons already shown again. Both clicks and purchases arrive through static events that Start
 * subscribes to.
 */
#include "game/warp/collection/CostumesPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CostumeButton.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

void CostumesPanel::Awake() { Instance = this; }

void CostumesPanel::OnDestroy() {
    // Another panel may have taken Instance in its own Awake, so only a pointer to this one is
    // cleared.
    if (Instance == this) Instance = nullptr;
}

void CostumesPanel::Start() {
    currentFilter = ClotheType::Head;
    const ClotheType filters[] = {ClotheType::Head, ClotheType::Body, ClotheType::Leg};
    for (std::size_t i = 0; i < filterButtons.size() && i < 3; ++i) {
        if (!filterButtons[i]) continue;
        // The listener captures copies, because `filters` and the loop counter are gone by the
        // time a button is pressed.
        const ClotheType type = filters[i];
        const int index = static_cast<int>(i);
        filterButtons[i]->onClick.AddListener([this, type, index] {
            FilterCostumes(type);
            Highlight(index);
        });
    }
    // The list has to be filled before FilterCostumes below, which spawns from it without reading
    // the save data.
    PopulateListWithObtainedClothes();
    clickedSubscription = engine::Subscription(CostumeButton::OnCostumeButtonClicked, [this](const CharacterClothing* piece) { MarkSelection(piece); });
    purchasedSubscription = engine::Subscription(AssetsManager::OnClothePurchased, [this] { RefreshClothingsList(); });
    FilterCostumes(ClotheType::Body);
    // The index follows the order of `filters`, where Body is entry 1, so it has to change
    // together with the type opened above.
    Highlight(1);
}

void CostumesPanel::Highlight(int index) {
    for (std::size_t i = 0; i < filterButtons.size(); ++i)
        if (filterButtons[i]) {
            const float s = static_cast<int>(i) == index ? HIGHLIGHT_SCALE : 1;
            filterButtons[i]->transform()->localScale = {s, s, s};
        }
}

void CostumesPanel::PopulateListWithObtainedClothes() {
    clothings.clear();
    auto* assets = AssetsManager::Instance;
    auto* persistence = DataPersistenceManager::instance;
    if (!assets || !persistence || !persistence->gameData) return;
    for (const auto& piece : assets->allNonDefaultClothes)
        if (piece && persistence->gameData->HasObtainedItem(piece->itemID)) clothings.push_back(piece);
    auto inAnyGroup = [assets](const std::shared_ptr<CharacterClothing>& piece) {
        auto holds = [&](const auto& groups) {
            return std::any_of(groups.begin(), groups.end(), [&](const auto& g) { return g && g->HasClothe(piece->itemID); });
        };
        return holds(assets->shopClothingGroups) || holds(assets->orderClothingGroups);
    };
    // Pieces found in a shop or order group move to the front, and both parts keep their order:
    // from A, B, C, D with only B and D in groups comes B, D, A, C.
    std::stable_partition(clothings.begin(), clothings.end(), inAnyGroup);
}

void CostumesPanel::RefreshClothingsList() {
    // Ownership is read again first, since SpawnCostumes alone would show the old list.
    PopulateListWithObtainedClothes();
    SpawnCostumes();
}

void CostumesPanel::FilterCostumes(ClotheType type) {
    currentFilter = type;
    SpawnCostumes();
}

CostumeButton* CostumesPanel::Take(bool empty) {
    auto& pool = empty ? emptyPool : costumePool;
    CostumeButton* button = nullptr;
    if (!pool.empty()) {
        button = pool.back();
        pool.pop_back();
    } else {
        auto& make = empty ? emptyButtonTemplate : costumeButtonTemplate;
        if (!make || !costumesHolder) return nullptr;
        button = make(costumesHolder->gameObject);
        if (!button) return nullptr;
    }
    button->gameObject->SetActive(true);
    // A reused button keeps its old place among the holder's children, so it is moved to the end.
    // The children then follow the order of the calls, with the empty choice first.
    button->gameObject->SetAsLastSibling();
    currentSpawnedCostumes.push_back(button);
    return button;
}

void CostumesPanel::ReturnAll() {
    // The button's isEmptyCostume picks its pool, so Setup must be given the same flag as Take
    // was, or the button would come back as the wrong kind.
    for (CostumeButton* b : currentSpawnedCostumes) {
        b->gameObject->SetActive(false);
        (b->isEmptyCostume ? emptyPool : costumePool).push_back(b);
    }
    currentSpawnedCostumes.clear();
    costumesHolderChildren.clear();
}

void CostumesPanel::SpawnCostumes() {
    ReturnAll();
    auto* doll = CharacterHandler::Instance;
    // The empty choice counts as selected when the slot has nothing on, and also when there is no
    // doll.
    if (CostumeButton* empty = Take(true)) empty->Setup(nullptr, !doll || !doll->GetEquippedClotheOfType(currentFilter), true);
    std::vector<std::shared_ptr<CharacterClothing>> offered;
    if (doll && doll->currentCharacter && doll->currentCharacter->defaultClothes)
        for (const auto& piece : doll->currentCharacter->defaultClothes->clothes)
            if (piece && (piece->type == ClotheType::Head || piece->type == ClotheType::Body || piece->type == ClotheType::Leg))
                offered.push_back(piece);
    // The character's own pieces come before the owned ones. Null pieces were left out of both
    // lists, which is why the loop below dereferences without a test.
    offered.insert(offered.end(), clothings.begin(), clothings.end());
    for (const auto& piece : offered) {
        if (piece->type != currentFilter) continue;
        if (CostumeButton* b = Take(false)) b->Setup(piece, doll && doll->HasClotheEquipped(piece.get()), false);
    }
    for (CostumeButton* b : currentSpawnedCostumes) costumesHolderChildren.push_back(b->transform());
    // With the empty choice taken, a count of 1 means that no piece fits this slot.
    if (emptyText) emptyText->gameObject->SetActive(currentSpawnedCostumes.size() == 1);
    if (costumesHolder) costumesHolder->SetDirty();
}

void CostumesPanel::MarkSelection(const CharacterClothing* piece) {
    // Pieces are matched by address, which works because a click sends the very pointer its button
    // holds; null selects the empty choice.
    for (CostumeButton* b : currentSpawnedCostumes) b->SetSelected(piece ? b->costume.get() == piece : b->isEmptyCostume);
}
