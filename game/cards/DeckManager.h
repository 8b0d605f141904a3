#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/cards/CardGameView.h"
#include "game/cards/CardRoutines.h"
#include "game/cards/CardTable.h"
#include "game/cards/PlanetCard.h"
#include "game/cards/RunInfo.h"
#include "game/cards/TarotCard.h"

class BalatroGameManager;

// The playing cards of a run: the permanent deck, the round's copies and draw pile, the hand, the
// selection, the owned jokers and consumables and the poker-hand table. Every list holds table ids.
class DeckManager {
public:
    DeckManager();

    static std::vector<NormalCard> CreateFullNormalDeck();
    // The scene start: a fresh permanent deck, the round deck, the hand table, the first hand.
    void Start();
    void CreateNewDeck(bool isNewGame);
    void ShuffleDeck();
    // In place, with a new clock-seeded generator every time.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        engine::SystemRandom rng;
        for (int n = static_cast<int>(list.size()); n > 1;) {
            const int k = rng.Next(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }
    void CreateRunInfo();
    void DrawFirstTime(int handSize);
    engine::Routine DrawCardToPlayerHand();
    void SortByRankAndSuit();

    bool CanSelectCard() const { return static_cast<int>(playerSelectedCards.size()) < maxSelectedCards; }
    void AddSelectedCard(CardId card);
    void RemoveSelectedCard(CardId card, std::string where);
    // Clears a card's selection; a tarot gives the selection limit back.
    void Deselect(CardId card);
    void EvaluateRun();
    engine::Routine DrawCardToBoosterPackChildItem(CardZone holder);

    void ClearCardInRunroup();
    void ClearDiscardGroup();
    void ClearAll();
    void ClearPlayerJokerCard();
    void ClearForNextRound();
    void ClearNullCardAndMissing();
    // Takes a card off the table and out of every list that names it.
    void RemoveCard(CardId card);

    RunInfo* CurrentRun() { return currentRun ? &runs[*currentRun] : nullptr; }
    RunInfo* FindRun(RunType type);
    bool HasJoker(const std::string& name) const;
    int DrawPileCount() const { return static_cast<int>(drawPool.size()); }
    std::string DeckCountText() const;
    // The permanent-deck record a round copy came from, or none once it left the deck.
    NormalCard* FindOrigin(int originId);
    void RemoveOrigin(int originId);
    std::vector<NormalCard> SelectedNormalCards() const;

    CardTable table;
    BalatroGameManager* game = nullptr;
    CardGameView* view = &CardGameView::Null();
    CardRoutines routines;

    std::vector<NormalCard> initDeck;
    std::vector<NormalCard> deck;
    std::vector<NormalCard> drawPool;  // the back is the top
    std::vector<TarotCard> tarotCardDeck;
    std::vector<PlanetCard> planetDeck;
    int maxHandSize = 8;
    int baseMaxSelectedCards = 5;
    int maxSelectedCards = 5;
    int maxJokerCard = 5;
    std::vector<CardId> playerHands;
    std::vector<CardId> playerSelectedCards;
    std::vector<CardId> playerJokerCards;
    std::vector<CardId> playerConsumedCards;
    std::vector<CardId> cardInRun;
    std::vector<RunInfo> runs;
    std::optional<std::size_t> currentRun;
    bool allowToSelectCard = true;
    bool allowToSelectDuringGame = true;
    bool selectButtonShown = false;
    CardId currentSelectedJokerCard = NO_CARD;
    CardId currentDisplayedCard = NO_CARD;
    // The card being dragged, if any.
    CardId currentSelectedCard = NO_CARD;

    // Draw waits, in seconds of game time.
    float drawStartDelay = 0.5f;
    float drawCardDelay = 0.3f;
    float boosterDealDelay = 0.3f;

    // A non-playing card was tapped or released; the shop panel shows its buttons.
    engine::Event<CardId> OnSpecialCardSelected;
    engine::Event<CardId> OnSpecialCardReleased;
    // The hand was put in rank order; its row lays its cards out again.
    engine::Event<> OnHandSorted;

private:
    void DrawOne();
    bool CurrentSelectedIsTarot();
    int nextOriginId = 1;
};
