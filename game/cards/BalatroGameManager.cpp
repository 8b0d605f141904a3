#include "game/cards/BalatroGameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/cards/JokerFactory.h"
#include "game/cards/SaturatingMath.h"

BalatroGameManager::BalatroGameManager(DeckManager& deck_, JokerFactory& jokerFactory_)
    : deck(deck_), jokerFactory(jokerFactory_) {
    deck.game = this;
    playerHands = maxPlayerHands;
    playerDiscard = maxPlayerDiscard;
}

BalatroGameManager::~BalatroGameManager() {
    routines.StopAll();
    if (deck.game == this) deck.game = nullptr;
}

void BalatroGameManager::ModifyPlayerHands(int newHands) {
    engine::Log::Info("Modify Player Hands");
    playerHands = newHands;
    OnHandsChanged.Invoke(playerHands);
}

void BalatroGameManager::ModifyPlayerDiscard(int newDiscard) {
    playerDiscard = newDiscard;
    OnDiscardChanged.Invoke(playerDiscard);
}

void BalatroGameManager::ModifyPlayerMoney(int newMoney) {
    currentMoney = newMoney;
    OnMoneyChanged.Invoke(currentMoney);
}

void BalatroGameManager::AddOrSubtractMoney(int amount) {
    currentMoney = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(currentMoney) + amount,
                                                             INT32_MIN, INT32_MAX));
    OnMoneyChanged.Invoke(currentMoney);
}

void BalatroGameManager::AddChip(std::int64_t amount) {
    chip = SaturatingMath::Add(chip, amount);
    OnChipChanged.Invoke(chip);
}

void BalatroGameManager::AddMultiplier(std::int64_t amount) {
    currentMultiplier = SaturatingMath::Add(currentMultiplier, amount);
    OnMultiplierChanged.Invoke(currentMultiplier);
}

void BalatroGameManager::MultiplyTheMultiplier(std::int64_t amount) {
    currentMultiplier = SaturatingMath::Multiply(currentMultiplier, amount);
    OnMultiplierChanged.Invoke(currentMultiplier);
}

void BalatroGameManager::AddScore(std::int64_t amount) {
    currentScore = SaturatingMath::Add(currentScore, amount);
    if (amount > bestHand) bestHand = amount;
    OnScoreChanged.Invoke(currentScore);
}

bool BalatroGameManager::CheckForWin() {
    if (currentScore < scoreRequire) return false;
    engine::Log::Info("win");
    return true;
}

void BalatroGameManager::SetupRunInfo(const RunInfo* row) {
    chip = row ? row->baseScore : 0;
    currentMultiplier = row ? row->multiplier : 0;
    OnRunInfoChanged.Invoke();
}

bool BalatroGameManager::PlayHand() {
    View().PlaySound("UIClick2");
    if (currentGameState != GameState::Playing || !deck.allowToSelectDuringGame || !buttonsInteractable) {
        engine::Log::Warning("A hand can only be played while the round takes plays.");
        return false;
    }
    if (playerHands <= 0) {
        engine::Log::Warning("No hands left to play.");
        return false;
    }
    const int selected = static_cast<int>(deck.playerSelectedCards.size());
    if (selected < minSelectedCard) {
        engine::Log::Info("Not enough card in selected " + std::to_string(selected) + " < " +
                          std::to_string(minSelectedCard));
        return false;
    }
    // Closed here, not on the routine's first step, so a second press in the same frame is refused too.
    deck.allowToSelectDuringGame = false;
    buttonsInteractable = false;
    routines.Start(CountingScore());
    return true;
}

void BalatroGameManager::StartPopUp(CardId card, std::int64_t value, const char* note) {
    routines.Start(View().ScorePopUp(card, value, note));
}

engine::Routine BalatroGameManager::CountingScore() {
    deck.allowToSelectDuringGame = false;
    buttonsInteractable = false;
    handsPlayed += 1;
    ModifyPlayerHands(playerHands - 1);
    if (RunInfo* run = deck.CurrentRun()) run->timesPlayed += 1;
    const std::vector<CardId> played = deck.playerSelectedCards;
    // The Tooth charges for the cards actually played, when they are played.
    if (currentBoss && !currentBoss->activeOnce && currentBoss->blindName == "The Tooth")
        for (std::size_t i = 0; i < played.size(); ++i) ModifyPlayerMoney(currentMoney - 1);

    for (CardId id : played) {
        View().PlaySound("CardSlide");
        deck.table.Move(id, CardZone::PlayArea);
        co_await engine::WaitForSeconds(layOutDelay);
    }
    cardPlayed += static_cast<int>(played.size());
    co_await engine::WaitForSeconds(layOutDelay);

    const std::vector<CardId> scoring = deck.cardInRun;
    for (CardId id : scoring) {
        const Card* card = deck.table.Get(id);
        if (!card || !card->normalCard() || card->isDebuff) continue;
        const int value = card->normalCard()->Value();
        chip = SaturatingMath::Add(chip, value);
        co_await View().ScorePopUp(id, value, "");
        co_await ApplyModifierForCard(id, TriggerType::Selected);
        OnChipChanged.Invoke(chip);
        co_await engine::WaitForSeconds(cardScoredDelay);
    }
    for (CardId id : played) {
        const Card* card = deck.table.Get(id);
        if (!card || card->isDebuff) continue;
        co_await ApplyModifierForCard(id, TriggerType::AlwayScore);
    }
    const std::vector<CardId> hand = deck.playerHands;
    for (CardId id : hand) co_await ApplyModifierForCard(id, TriggerType::InHand);
    co_await engine::WaitForSeconds(handCardsDelay);

    const std::vector<CardId> jokers = deck.playerJokerCards;
    for (CardId id : jokers) {
        if (!deck.table.Exists(id)) continue;
        co_await jokerFactory.ApplyJokerEffect(this, id, played);
        co_await engine::WaitForSeconds(jokerDelay);
    }
    co_await engine::WaitForSeconds(handCardsDelay);

    const std::int64_t score = SaturatingMath::Multiply(chip, currentMultiplier);
    View().PlaySound("ChipFinal");
    AddScore(score);
    OnHandScored.Invoke(score);
    co_await engine::WaitForSeconds(finalDelay);

    for (CardId id : played) {
        Card* card = deck.table.Get(id);
        if (!card) continue;
        View().PlaySound("CardSlide");
        card->isDiscard = true;
        deck.table.Move(id, CardZone::Discard);
        co_await engine::WaitForSeconds(discardDelay);
    }
    buttonsInteractable = true;
    if (CheckForWin()) OnRoundWon.Invoke();
    else CheckForLose();
    deck.allowToSelectDuringGame = true;
}

engine::Routine BalatroGameManager::ApplyModifierForCard(CardId id, TriggerType trigger) {
    const Card* card = deck.table.Get(id);
    if (!card || !card->normalCard()) co_return;
    const NormalCard n = *card->normalCard();

    if (n.enhancement != CardEnhancement::None) {
        switch (n.enhancement) {
            case CardEnhancement::Bonus_Card:
                if (trigger == TriggerType::Selected) {
                    AddChip(30);
                    StartPopUp(id, 30, "chip");
                }
                break;
            case CardEnhancement::Multi_Card:
                if (trigger == TriggerType::Selected) {
                    AddMultiplier(4);
                    StartPopUp(id, 4, "multi");
                }
                break;
            case CardEnhancement::Glass_Card:
                if (trigger == TriggerType::Selected) {
                    MultiplyTheMultiplier(2);
                    StartPopUp(id, 2, "multi");
                    if (engine::Random::Range(1, 5) == 1) {
                        // The break outlasts the round: the permanent record goes, not only this copy.
                        engine::Log::Info("Glass card broke: " + n.ToString());
                        deck.RemoveOrigin(n.originId);
                    }
                }
                break;
            case CardEnhancement::Steel_Card:
                if (trigger == TriggerType::InHand) {
                    AddMultiplier(2);
                    StartPopUp(id, 2, "multi");
                }
                break;
            case CardEnhancement::Stone_Card:
                if (trigger == TriggerType::AlwayScore) AddChip(50);
                break;
            case CardEnhancement::Gold_Card:
                if (trigger == TriggerType::AtEnd) AddOrSubtractMoney(5);
                break;
            case CardEnhancement::Lucky_Card:
                if (trigger == TriggerType::Selected) {
                    if (engine::Random::Range(1, 6) == 1) AddMultiplier(20);
                    if (engine::Random::Range(1, 16) == 1) AddOrSubtractMoney(20);
                }
                break;
            default: break;
        }
        co_await engine::WaitForSeconds(modifierDelay);
    }
    if (n.seal != CardSeal::None) co_await engine::WaitForSeconds(modifierDelay);
    if (n.edition == CardEditon::Base) co_return;
    if (trigger == TriggerType::Selected) {
        if (n.edition == CardEditon::Foil) {
            AddChip(50);
            StartPopUp(id, 50, "chip");
        } else if (n.edition == CardEditon::HoloGraph) {
            AddMultiplier(10);
            StartPopUp(id, 10, "multi");
        } else if (n.edition == CardEditon::Polychrome) {
            MultiplyTheMultiplier(2);
            StartPopUp(id, 2, "multi");
        }
    }
    co_await engine::WaitForSeconds(modifierDelay);
}

void BalatroGameManager::CheckForLose() {
    int unplayed = 0;
    for (CardId id : deck.playerHands)
        if (std::find(deck.playerSelectedCards.begin(), deck.playerSelectedCards.end(), id) ==
            deck.playerSelectedCards.end())
            ++unplayed;
    // With no card in hand and none to draw, no further hand can be played: the round is lost.
    const bool canPlayAgain = unplayed > 0 || deck.DrawPileCount() > 0;
    if (playerHands > 0 && canPlayAgain) {
        deck.routines.Start(deck.DrawCardToPlayerHand());
        return;
    }
    engine::Log::Info("lose");
    OnRoundLost.Invoke();
}

void BalatroGameManager::RandomBoss() {
    if (listBoss.empty()) {
        engine::Log::Error("No boss blind to draw.");
        currentBoss.reset();
        return;
    }
    std::vector<const BossBlind*> candidates;
    for (const auto& b : listBoss)
        if (b.minimumAnte <= antes) candidates.push_back(&b);
    if (candidates.empty()) {
        // None allowed yet: the earliest boss stands in rather than leaving the round without one.
        const BossBlind* lowest = &listBoss.front();
        for (const auto& b : listBoss)
            if (b.minimumAnte < lowest->minimumAnte) lowest = &b;
        candidates.push_back(lowest);
    }
    const BossBlind* drawn = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    currentBoss = drawn->Clone();
    scoreRequire = SaturatingMath::Truncate(static_cast<double>(currentBoss->scoreMultiplier) *
                                            static_cast<double>(scoreRequire));
    OnScoreRequireChanged.Invoke(scoreRequire);
}

void BalatroGameManager::RaiseScoreRequireForRound() {
    if (currentRound % 3 == 0) RandomBoss();
    const std::int64_t step =
        SaturatingMath::Truncate(static_cast<double>(SaturatingMath::Multiply(currentRound, 50)) * 1.5);
    scoreRequire = SaturatingMath::Add(scoreRequire, step);
    OnScoreRequireChanged.Invoke(scoreRequire);
}

void BalatroGameManager::StartBossDeBuff() { routines.Start(ApplyBossDeBuff()); }

engine::Routine BalatroGameManager::ApplyBossDeBuff() {
    co_await engine::WaitForSeconds(bossDelay);
    if (!currentBoss || currentBoss->activeOnce) co_return;
    const std::string name = currentBoss->blindName;
    if (name == "The Needle" || name == "The Wall") {
        currentBoss->activeOnce = true;
        ModifyPlayerHands(1);
    } else if (name == "The Manacle") {
        currentBoss->activeOnce = true;
        ModifyPlayerHands(playerHands - 1);
    } else if (name == "The Psychic") {
        currentBoss->activeOnce = true;
        minSelectedCard = 5;
    } else if (name == "The Hook") {
        routines.Start(DiscardRandom(2));
        ModifyPlayerDiscard(playerDiscard + 2);
    } else if (name == "The Tooth") {
        // Charged per card at play (CountingScore).
    } else if (name == "The Goad" || name == "The Window" || name == "The Head" || name == "The Club") {
        const Suit suit = name == "The Goad"     ? Suit::Spades
                          : name == "The Window" ? Suit::Diamonds
                          : name == "The Head"   ? Suit::Hearts
                                                 : Suit::Clubs;
        // The cards now in hand; cards that already left the table are never touched.
        for (CardId id : deck.playerHands) {
            Card* card = deck.table.Get(id);
            if (!card || card->zone != CardZone::Hand || !card->normalCard() || card->normalCard()->suit != suit) continue;
            card->isDebuff = true;
            deck.table.NotifyChanged(id);
            OnCardDebuffed.Invoke(id);
        }
    } else {
        engine::Log::Info("No Boss Found in  case");
    }
}

engine::Routine BalatroGameManager::DiscardRandom(int numberOfCard) {
    for (int i = 0; i < numberOfCard; ++i) {
        std::vector<CardId> inHand;
        for (CardId id : deck.playerHands)
            if (const Card* c = deck.table.Get(id); c && c->zone == CardZone::Hand) inHand.push_back(id);
        if (inHand.empty()) break;
        const CardId id = inHand[engine::Random::Range(0, static_cast<int>(inHand.size()))];
        Card* card = deck.table.Get(id);
        card->isDiscard = true;
        card->selected = false;
        deck.table.Move(id, CardZone::Discard);
        // A discarded card must not stay selected, or the next play would score it from the pile.
        const bool wasSelected = std::find(deck.playerSelectedCards.begin(), deck.playerSelectedCards.end(), id) !=
                                 deck.playerSelectedCards.end();
        std::erase(deck.playerSelectedCards, id);
        if (wasSelected) deck.EvaluateRun();
        co_await engine::WaitForSeconds(discardDelay);
        std::erase(deck.playerHands, id);
    }
    deck.ClearNullCardAndMissing();
    buttonsInteractable = true;
}
