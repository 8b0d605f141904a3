#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/cards/BossBlind.h"
#include "game/cards/CardGameView.h"
#include "game/cards/CardTypes.h"

class BalatroGameManager;
class BalatroShopManager;
class CardVisual;
class DeckManager;
class HorizontalCardHolder;
class JokerFactory;
class TableCard;

// The card game on screen: it owns the run's model, and keeps one slot, logical card and view per
// table card in the row of the card's zone, following the table's spawns, moves and removals by id.
// Parked zones (the discard pile, the play area once played) go to a place of their own.
class CardTableView : public engine::Component, public CardGameView {
public:
    std::map<CardZone, engine::Handle<HorizontalCardHolder>> rows;
    engine::Handle<engine::GameObject> discardPlaceHolder;
    engine::Handle<engine::GameObject> visualParent;
    engine::Vector2 cardSize{72, 100};
    bool isFollow = true;
    // The scene's controls, which no description may cover.
    std::vector<engine::Handle<engine::GameObject>> controls;
    bool allowDelete = false;
    // Scene values handed to the model when it is made.
    std::int64_t firstScoreRequire = 1000;
    std::vector<BossBlind> listBoss;

    CardTableView();
    ~CardTableView() override;

    DeckManager& deck() const { return *deckModel; }
    BalatroGameManager& game() const { return *gameModel; }
    BalatroShopManager& shop() const { return *shopModel; }
    JokerFactory& jokers() const { return *jokerModel; }
    bool IsFollow() const { return isFollow; }

    // The size of every card and slot from now on (the device's, before the first deal).
    void UseCardSize(engine::Vector2 size);
    TableCard* CardOf(CardId id) const;
    CardVisual* VisualOf(CardId id) const;
    int ViewCount() const { return static_cast<int>(cards.size()); }

    // The canvas rectangles of the controls shown now.
    std::vector<engine::Rect> ControlRects() const;
    void DropOnSellZone(CardId id);
    void RemoveCard(CardId id);
    // Hides every open description panel but the given card's.
    void HideDescriptions(CardId except = NO_CARD);

    engine::Routine ScorePopUp(CardId card, std::int64_t value, std::string note) override;
    void JokerPopUp(CardId joker, std::int64_t value, engine::Color colour, bool allowDisplay) override;
    void PlaySound(std::string_view cue) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Spawn(CardId id);
    void Move(CardId id);
    void Forget(CardId id);
    void SortHandRow();
    engine::GameObject* PlaceFor(CardZone zone) const;
    void BuildView(TableCard* card);

    std::unique_ptr<DeckManager> deckModel;
    std::unique_ptr<JokerFactory> jokerModel;
    std::unique_ptr<BalatroGameManager> gameModel;
    std::unique_ptr<BalatroShopManager> shopModel;
    std::map<CardId, engine::Handle<TableCard>> cards;
    std::vector<engine::Subscription> subscriptions;
};
