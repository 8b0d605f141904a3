#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/cards/BossBlind.h"
#include "game/cards/CardRoutines.h"
#include "game/cards/DeckManager.h"

class JokerFactory;

// The round's figures and the play of a hand: chips and mult built card by card, the card modifiers,
// the jokers' turns, the score against the requirement, and the boss blind of every third round.
// Chips, mult and scores are 64-bit and stick at the limits.
class BalatroGameManager {
public:
    BalatroGameManager(DeckManager& deck, JokerFactory& jokerFactory);
    ~BalatroGameManager();
    BalatroGameManager(const BalatroGameManager&) = delete;
    BalatroGameManager& operator=(const BalatroGameManager&) = delete;

    void ModifyPlayerHands(int newHands);
    void ModifyPlayerDiscard(int newDiscard);
    void ModifyPlayerMoney(int newMoney);
    void AddOrSubtractMoney(int amount);
    void AddChip(std::int64_t amount);
    void AddMultiplier(std::int64_t amount);
    void MultiplyTheMultiplier(std::int64_t amount);
    void AddScore(std::int64_t amount);
    bool CheckForWin();
    void SetupRunInfo(const RunInfo* row);

    // The Play button. Refused (false) without hands left, outside play, while the selection is closed
    // or with fewer than `minSelectedCard` cards selected.
    bool PlayHand();
    engine::Routine CountingScore();
    engine::Routine ApplyModifierForCard(CardId card, TriggerType triggerType);
    // After a hand that missed the requirement: the next draw, or the loss when nothing can be played.
    void CheckForLose();

    void RandomBoss();
    void StartBossDeBuff();
    engine::Routine ApplyBossDeBuff();
    engine::Routine DiscardRandom(int numberOfCard);
    // The requirement of the round `currentRound` now names: a boss round multiplies it first.
    void RaiseScoreRequireForRound();

    DeckManager& deck;
    JokerFactory& jokerFactory;
    CardRoutines routines;

    GameState currentGameState = GameState::Playing;
    int maxPlayerHands = 4;
    int maxPlayerDiscard = 4;
    int playerHands = 0;
    int handsPlayed = 0;
    int playerDiscard = 0;
    std::int64_t scoreRequire = 1000;
    std::int64_t currentScore = 0;
    std::int64_t chip = 0;
    std::int64_t currentMultiplier = 0;
    std::int64_t bestHand = 0;
    int currentMoney = 0;
    int currentRound = 1;
    int antes = 1;
    int minSelectedCard = 1;
    int cardDiscarded = 0;
    int cardPlayed = 0;
    // The shop's reroll count, kept here for "Flash Card"; the shop writes it.
    int rerollCount = 0;
    std::vector<BossBlind> listBoss;
    std::optional<BossBlind> currentBoss;
    bool buttonsInteractable = true;

    // Scoring waits, in seconds of game time.
    float layOutDelay = 0.1f;
    float cardScoredDelay = 0.5f;
    float modifierDelay = 0.5f;
    float handCardsDelay = 0.15f;
    float jokerDelay = 0.5f;
    float finalDelay = 1.0f;
    float discardDelay = 0.15f;
    float bossDelay = 0.5f;

    engine::Event<std::int64_t> OnChipChanged;
    engine::Event<std::int64_t> OnMultiplierChanged;
    engine::Event<std::int64_t> OnScoreChanged;
    engine::Event<int> OnHandsChanged;
    engine::Event<int> OnMoneyChanged;
    engine::Event<int> OnDiscardChanged;
    engine::Event<std::int64_t> OnScoreRequireChanged;
    engine::Event<std::int64_t> OnHandScored;
    engine::Event<> OnRunInfoChanged;
    engine::Event<CardId> OnCardDebuffed;
    // The round is won (the cash-out follows) or lost (the lose panel follows).
    engine::Event<> OnRoundWon;
    engine::Event<> OnRoundLost;
    // A message for the shared popup.
    engine::Event<std::string> OnPopup;

private:
    void StartPopUp(CardId card, std::int64_t value, const char* note);
    CardGameView& View() { return *deck.view; }
};
