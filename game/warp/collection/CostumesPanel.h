/*
 * Offers clothes for one slot at a time through buttons drawn from two pools. A shown button is
 * listed in currentSpawnedCostumes, and a returned one waits hidden in its pool. CostumeButton
 * reads currentFilter through Instance to learn which slot its empty choice clears.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ClotheType.h"

struct CharacterClothing;
class CostumeButton;

// The costume picker: the owned pieces and the character's own pieces of one slot, and an empty choice.
class CostumesPanel : public engine::Component {
public:
    static inline CostumesPanel* Instance = nullptr;
    static constexpr float HIGHLIGHT_SCALE = 1.1f;

    // Called only when the matching pool is empty; a null result leaves that choice out.
    std::function<CostumeButton*(engine::GameObject* parent)> costumeButtonTemplate;
    std::function<CostumeButton*(engine::GameObject* parent)> emptyButtonTemplate;
    engine::LayoutGroup* costumesHolder = nullptr;
    // Head, Body, Leg.
    std::vector<engine::Button*> filterButtons;
    engine::Text* emptyText = nullptr;
    // Rebuilt on each spawn to mirror currentSpawnedCostumes.
    std::vector<engine::Transform*> costumesHolderChildren;
    std::vector<CostumeButton*> currentSpawnedCostumes;
    // Holds owned pieces of every slot; the filter is applied on spawning.
    std::vector<std::shared_ptr<CharacterClothing>> clothings;
    ClotheType currentFilter = ClotheType::Head;

    void SpawnCostumes();
    void FilterCostumes(ClotheType type);
    void RefreshClothingsList();
    void PopulateListWithObtainedClothes();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    CostumeButton* Take(bool empty);
    void ReturnAll();
    void Highlight(int index);
    void MarkSelection(const CharacterClothing* piece);

    // Kept apart because the two kinds come from different templates.
    std::vector<CostumeButton*> costumePool, emptyPool;
    engine::Subscription clickedSubscription, purchasedSubscription;
};
