#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/cards/BossBlind.h"
#include "game/cards/CardRoutines.h"
#include "game/cards/DeckManager.h"

class BalatroShopManager;
class JokerFactory;

// The round's figures and the play of a hand: chips and mult built card by card, the card modifiers,
// the jokers' turns, the score against the requirement, and the boss blind of every third round.
// Chips, mult and scores are 64-bit and stick at the limits. It also runs the run's flow: discards, the
// cash-out of a won round, the shop's opening, the next blind, the loss, the retry and the way out.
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

    // ---- Run flow ----
    // The blind a round number names: 1 small, 2 big, 0 (every third) the boss.
    static int BlindReward(int round) { return round % 3 == 1 ? 3 : round % 3 == 2 ? 4 : 5; }
    // The Discard button; refused while a hand or discard is processed and once the round is over.
    bool Discard();
    engine::Routine Discarding();
    engine::Routine OpenCashOut();
    // The Cash Out button: once per cash-out.
    bool OpenShop();
    engine::Routine AnimatingShop();
    // The Next Run button: only from an open shop whose offers are all laid out.
    bool StartNextRound();
    // The Retry button: takes one minigame ticket (and saves at once) or says there is none.
    bool StartNewGame();
    void ReturnToMainMenu();
    void OpenAdPanel();
    void ResetStat();
    // The lose panel's lines, filled when the round is lost.
    void FillLoseStats();
    void SetBlind(int round);

    // The camera size for the device and the line that names it.
    struct DeviceSize {
        float orthographicSize = 6;
        std::string message;
        bool handheld = false;
    };
    DeviceSize DetectDeviceType(const std::string& platform, bool handheld, int width, int height) const;
    int smallResolutionThreshold = 800;
    float tabletAspectRatioMin = 1.3f;
    float tabletAspectRatioMax = 1.5f;

    struct CashOut {
        std::string title;
        std::string roundMoney;
        std::string description;
        std::string remainingHands;
        std::string total;
        std::string blindSprite;
        int rewardIcons = 0;
        int handBonusIcons = 0;
        bool ready = false;  // the Cash Out button takes a press
    };
    struct LoseStats {
        std::string bestHand, mostHandPlayed, cardPlayed, cardDiscarded, cardPurchase, timesRerolled, ante, round;
        std::string blindName, blindSprite;
    };

    DeckManager& deck;
    JokerFactory& jokerFactory;
    BalatroShopManager* shop = nullptr;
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
    // Set when the round is won or lost: no hand or discard until the next round or a retry.
    bool roundOver = false;
    bool loseShown = false;
    bool shopTabShown = false;
    std::string blindName = "Small Blind";
    std::string blindDescription;
    std::string blindSprite = "blind_small";
    CashOut cashOut;
    LoseStats loseStats;
    // Scene hooks: leaving for the main scene and the ticket ad panel; unset, the buttons only click.
    std::function<void()> loadMainScene;
    std::function<void()> openAdPanel;

    // Scoring waits, in seconds of game time.
    float layOutDelay = 0.1f;
    float cardScoredDelay = 0.5f;
    float modifierDelay = 0.5f;
    float handCardsDelay = 0.15f;
    float jokerDelay = 0.5f;
    float finalDelay = 1.0f;
    float discardDelay = 0.15f;
    float bossDelay = 0.5f;
    float panelSlide = 0.3f;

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
    // A panel ("PlayUI", "CashoutUI", "ShopUI", "ShopPanel", "BoosterPackPanel") slides to an anchored y.
    engine::Event<std::string, float, float> OnPanelSlide;

private:
    void StartPopUp(CardId card, std::int64_t value, const char* note);
    CardGameView& View() { return *deck.view; }
};
