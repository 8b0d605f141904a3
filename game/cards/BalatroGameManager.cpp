/*
 * Runs the rounds of a card game: hands and discards are played, a won round leads through the
 * cash-out and the shop to the next one, and a lost round ends the run. Public calls check the
 * state, then start routines that move cards through the deck's table with waits in between and
 * report changes through events. Input can arrive during those waits, so buttonsInteractable,
 * deck.allowToSelectDuringGame and roundOver together decide whether a play or discard is
 * accepted. OpenCashOut has to finish before OpenShop is accepted, and with a shop present
 * AnimatingShop has to finish before StartNextRound is.
 */
#include "game/cards/BalatroGameManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/cards/BalatroShopManager.h"
#include "game/cards/JokerFactory.h"
#include "game/cards/SaturatingMath.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

// The deck and the manager refer to each other; the deck must outlive the manager, whose
// destructor still uses it.
BalatroGameManager::BalatroGameManager(DeckManager& deck_, JokerFactory& jokerFactory_)
    : deck(deck_), jokerFactory(jokerFactory_) {
    deck.game = this;
    playerHands = maxPlayerHands;
    playerDiscard = maxPlayerDiscard;
}

BalatroGameManager::~BalatroGameManager() {
    // The routines use this object, so they are stopped before its members go. The deck's link is
    // cleared only if it still points here, since a newer manager may have taken it over.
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

// Sets the balance outright; AddOrSubtractMoney is the one that takes a difference.
void BalatroGameManager::ModifyPlayerMoney(int newMoney) {
    currentMoney = newMoney;
    OnMoneyChanged.Invoke(currentMoney);
}

void BalatroGameManager::AddOrSubtractMoney(int amount) {
    // The sum is formed in 64 bits and then clamped, so a balance of 2147483647 plus 5 stays at
    // 2147483647 instead of overflowing.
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
    // bestHand keeps the largest single amount, not the total. Resetting the score with
    // AddScore(-currentScore) therefore leaves it alone.
    if (amount > bestHand) bestHand = amount;
    OnScoreChanged.Invoke(currentScore);
}

bool BalatroGameManager::CheckForWin() {
    // Reaching the requirement exactly is a win: 50 against 50 passes.
    if (currentScore < scoreRequire) return false;
    engine::Log::Info("win");
    return true;
}

// Sets the values a hand starts from; CountingScore adds to them without resetting them. A null
// row gives 0 and 0.
void BalatroGameManager::SetupRunInfo(const RunInfo* row) {
    chip = row ? row->baseScore : 0;
    currentMultiplier = row ? row->multiplier : 0;
    OnRunInfoChanged.Invoke();
}

bool BalatroGameManager::PlayHand() {
    View().PlaySound("UIClick2");
    // All four conditions must hold. A hand being counted fails on the two input flags, and a
    // decided round fails on roundOver.
    if (currentGameState != GameState::Playing || !deck.allowToSelectDuringGame || !buttonsInteractable || roundOver) {
        engine::Log::Warning("A hand can only be played while the round takes plays.");
        return false;
    }
    if (playerHands <= 0) {
        engine::Log::Warning("No hands left to play.");
        return false;
    }
    const int selected = static_cast<int>(deck.playerSelectedCards.size());
    // The minimum is 1 in an ordinary round and 5 under The Psychic.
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

// Counts one hand in a fixed order: scoring cards, effects of all played cards, cards in hand,
// jokers, then chip times multiplier. The order matters because additions and multiplications of
// the multiplier mix. Example: from chip 10 and multiplier 2, one scoring Foil card of value 8
// gives 10 + 8 + 50 = 68 chips, and 68 * 2 = 136 points if nothing else applies.
engine::Routine BalatroGameManager::CountingScore() {
    deck.allowToSelectDuringGame = false;
    buttonsInteractable = false;
    handsPlayed += 1;
    ModifyPlayerHands(playerHands - 1);
    if (RunInfo* run = deck.CurrentRun()) run->timesPlayed += 1;
    // Copied because the routine waits inside the loops below, and the deck's own list may change
    // in the meantime. The same holds for the scoring, hand and joker lists.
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
        // Looked up again on each pass, since the card may have left the table during a wait.
        // Debuffed cards give neither their value nor their modifiers.
        const Card* card = deck.table.Get(id);
        if (!card || !card->normalCard() || card->isDebuff) continue;
        const int value = card->normalCard()->Value();
        // Added without an event, so the display is told by the Invoke below, after the card's
        // modifiers have run.
        chip = SaturatingMath::Add(chip, value);
        co_await View().ScorePopUp(id, value, "");
        co_await ApplyModifierForCard(id, TriggerType::Selected);
        OnChipChanged.Invoke(chip);
        co_await engine::WaitForSeconds(cardScoredDelay);
    }
    // Covers every played card, including those outside the scoring run; this is how a Stone card
    // earns its 50 chips.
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
        // A joker can disappear while earlier ones take effect, so each is checked just before its
        // turn.
        if (!deck.table.Exists(id)) continue;
        co_await jokerFactory.ApplyJokerEffect(this, id, played);
        co_await engine::WaitForSeconds(jokerDelay);
    }
    co_await engine::WaitForSeconds(handCardsDelay);

    // Multiplied once, after the jokers, so that their changes to either factor count.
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
    // Opened before the outcome is checked, because CheckForLose closes the buttons again on a
    // loss. Setting it afterwards would undo that.
    buttonsInteractable = true;
    if (CheckForWin()) {
        roundOver = true;
        OnRoundWon.Invoke();
    } else {
        CheckForLose();
    }
    // Also set after a win or a loss; roundOver is what keeps plays and discards out then.
    deck.allowToSelectDuringGame = true;
}

// Applies the enhancement and edition of one card for the given trigger. CountingScore calls it
// with Selected, AlwayScore and InHand, and OpenCashOut with AtEnd; an effect whose trigger does
// not match is skipped, though the pauses still run. Cards without a normal card part return at
// once.
engine::Routine BalatroGameManager::ApplyModifierForCard(CardId id, TriggerType trigger) {
    const Card* card = deck.table.Get(id);
    if (!card || !card->normalCard()) co_return;
    // A copy, so the steps after the waits do not depend on the card still being on the table.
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
                    // The upper bound is excluded, as the list lookups with Range(0, size) rely
                    // on, so this draws 1 to 4 and the card breaks one time in four.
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
                // Paid straight into the balance during the cash-out, so it is not part of the
                // total shown there.
                if (trigger == TriggerType::AtEnd) AddOrSubtractMoney(5);
                break;
            case CardEnhancement::Lucky_Card:
                if (trigger == TriggerType::Selected) {
                    // Two separate draws, one in 5 for the multiplier and one in 15 for money; a
                    // card can win both, or neither.
                    if (engine::Random::Range(1, 6) == 1) AddMultiplier(20);
                    if (engine::Random::Range(1, 16) == 1) AddOrSubtractMoney(20);
                }
                break;
            default: break;
        }
        co_await engine::WaitForSeconds(modifierDelay);
    }
    // A seal changes no value here; it only adds a pause.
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
            // Multiplies what has been gathered so far, so its place among the scoring cards
            // matters: 4 then +10 then doubled is 28, but 4 doubled then +10 is 18.
            MultiplyTheMultiplier(2);
            StartPopUp(id, 2, "multi");
        }
    }
    co_await engine::WaitForSeconds(modifierDelay);
}

// Called after a hand that missed the requirement. It either refills the hand and lets the round
// go on, or ends the run.
void BalatroGameManager::CheckForLose() {
    // The cards just played are still in playerSelectedCards, so leaving those out counts what
    // remains in hand. Eight cards with five played give 3.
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
    // The run is over: nothing may be played or discarded behind the lose panel.
    roundOver = true;
    buttonsInteractable = false;
    // The statistics are filled before loseShown and the event, so whoever reacts finds them
    // complete.
    FillLoseStats();
    loseShown = true;
    OnRoundLost.Invoke();
}

// Draws a boss among those whose minimumAnte has been reached and multiplies the requirement by
// its factor. With an empty list there is no boss and the requirement stays unchanged.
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
    // The clone becomes the round's boss, and it is the one ApplyBossDeBuff marks through
    // activeOnce.
    currentBoss = drawn->Clone();
    scoreRequire = SaturatingMath::Truncate(static_cast<double>(currentBoss->scoreMultiplier) *
                                            static_cast<double>(scoreRequire));
    OnScoreRequireChanged.Invoke(scoreRequire);
}

// The boss factor applies first, then the step of round * 50 * 1.5 is added. From 50 in round 1,
// round 2 adds 150 and gives 200; in round 3 a boss with factor 2 makes that 400, and the step of
// 225 gives 625.
void BalatroGameManager::RaiseScoreRequireForRound() {
    if (currentRound % 3 == 0) RandomBoss();
    const std::int64_t step =
        SaturatingMath::Truncate(static_cast<double>(SaturatingMath::Multiply(currentRound, 50)) * 1.5);
    scoreRequire = SaturatingMath::Add(scoreRequire, step);
    OnScoreRequireChanged.Invoke(scoreRequire);
}

void BalatroGameManager::StartBossDeBuff() { routines.Start(ApplyBossDeBuff()); }

// Applies the current boss's handicap after a delay. Bosses that change a limit once set
// activeOnce, so later calls return early; the others act again on each call.
engine::Routine BalatroGameManager::ApplyBossDeBuff() {
    co_await engine::WaitForSeconds(bossDelay);
    // Checked after the wait, since the boss may have been replaced or cleared meanwhile.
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
        // PlayHand refuses smaller selections from now on; StartNextRound and StartNewGame put the
        // minimum back to 1.
        minSelectedCard = 5;
    } else if (name == "The Hook") {
        routines.Start(DiscardRandom(2));
        ModifyPlayerDiscard(playerDiscard + 2);
    } else if (name == "The Tooth") {
        // Charged per card at play (CountingScore).
    } else if (name == "The Goad" || name == "The Window" || name == "The Head" || name == "The Club") {
        // The last suit needs no test of its own, because the branch lets in just these four
        // names.
        const Suit suit = name == "The Goad"     ? Suit::Spades
                          : name == "The Window" ? Suit::Diamonds
                          : name == "The Head"   ? Suit::Hearts
                                                 : Suit::Clubs;
        // The cards now in hand; cards that already left the table are never touched.
        for (CardId id : deck.playerHands) {
            Card* card = deck.table.Get(id);
            if (!card || card->zone != CardZone::Hand || !card->normalCard() || card->normalCard()->suit != suit) continue;
            // CountingScore passes over cards marked this way. activeOnce stays unset, so a
            // further call also marks matching cards drawn since.
            card->isDebuff = true;
            deck.table.NotifyChanged(id);
            OnCardDebuffed.Invoke(id);
        }
    } else {
        engine::Log::Info("No Boss Found in  case");
    }
}

// Discards up to the given number of random cards from the hand, one at a time with a pause after
// each, and stops early when the hand runs out: asked for 2 with one card left, it discards one.
engine::Routine BalatroGameManager::DiscardRandom(int numberOfCard) {
    for (int i = 0; i < numberOfCard; ++i) {
        std::vector<CardId> inHand;
        // A discarded card stays in playerHands until its pause is over, so the zone decides who
        // can be drawn. The list is rebuilt on each pass because the hand may change during the
        // pause.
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
        // The run was worked out with this card in it, so it has to be evaluated again.
        if (wasSelected) deck.EvaluateRun();
        co_await engine::WaitForSeconds(discardDelay);
        std::erase(deck.playerHands, id);
    }
    deck.ClearNullCardAndMissing();
    buttonsInteractable = true;
}

// ---- Run flow ----

void BalatroGameManager::SetBlind(int round) {
    // Rounds go in threes: 4 is a Small Blind, 5 a Big Blind and 6 a boss. A boss round without a
    // boss falls through to the Small Blind.
    if (round % 3 == 0 && currentBoss) {
        blindName = currentBoss->blindName;
        blindDescription = currentBoss->description;
        blindSprite = currentBoss->bossSprite;
    } else {
        blindName = round % 3 == 2 ? "Big Blind" : "Small Blind";
        blindDescription.clear();
        blindSprite = round % 3 == 2 ? "blind_big" : "blind_small";
    }
}

bool BalatroGameManager::Discard() {
    View().PlaySound("UIClick2");
    if (currentGameState != GameState::Playing || !buttonsInteractable || !deck.allowToSelectDuringGame || roundOver) return false;
    // Closed before the routine starts, so a second press cannot spend another discard. Discarding
    // opens it again at its end, and the refusal below does so at once.
    buttonsInteractable = false;
    if (playerDiscard <= 0) {
        buttonsInteractable = true;
        return false;
    }
    routines.Start(Discarding());
    return true;
}

engine::Routine BalatroGameManager::Discarding() {
    ModifyPlayerDiscard(playerDiscard - 1);
    // A copy, because the deck's selection is changed while and after the cards leave.
    const std::vector<CardId> selected = deck.playerSelectedCards;
    for (CardId id : selected) {
        Card* card = deck.table.Get(id);
        if (!card) continue;
        View().PlaySound("CardSlide");
        card->isDiscard = true;
        card->selected = false;
        deck.table.Move(id, CardZone::Discard);
        co_await engine::WaitForSeconds(discardDelay);
    }
    cardDiscarded += static_cast<int>(selected.size());
    co_await engine::WaitForSeconds(0.1f);
    // The ids leave both lists before the new cards are drawn, so the discarded cards no longer
    // take up places in the hand or the selection.
    for (CardId id : selected) {
        std::erase(deck.playerSelectedCards, id);
        std::erase(deck.playerHands, id);
    }
    deck.ClearNullCardAndMissing();
    deck.EvaluateRun();
    deck.routines.Start(deck.DrawCardToPlayerHand());
    buttonsInteractable = true;
}

// Closes a won round: works out the reward, pays for cards left in hand, empties the hand, slides
// the panels and fills the cashOut record. currentRound rises near the end, so everything before
// that speaks of the round just won.
engine::Routine BalatroGameManager::OpenCashOut() {
    for (CardId id : deck.playerJokerCards) deck.Deselect(id);
    const int round = currentRound;
    int reward = BlindReward(round);
    std::string title;
    if (round % 3 == 1) {
        title = "small blind";
        cashOut.blindSprite = "blind_small";
    } else if (round % 3 == 2) {
        title = "big blind";
        cashOut.blindSprite = "blind_big";
    } else {
        title = "boss";
        // Beating a boss raises the ante, which lets RandomBoss consider bosses with a higher
        // minimumAnte.
        antes += 1;
        cashOut.blindSprite = currentBoss ? currentBoss->bossSprite : "blind_boss";
    }
    // Taken before the joker bonus is added, so the icons count the blind's reward alone.
    cashOut.rewardIcons = reward;
    cashOut.handBonusIcons = playerHands;
    co_await engine::WaitForSeconds(0.2f);

    const std::vector<CardId> hand = deck.playerHands;
    // Shares 0.3 seconds among the cards, 0.05 each for six; an empty hand would otherwise divide
    // by zero. Pauses for card modifiers come on top.
    const float step = hand.empty() ? 0 : 0.3f / static_cast<float>(hand.size());
    View().PlaySound("CardLast");
    for (CardId id : hand) {
        co_await ApplyModifierForCard(id, TriggerType::AtEnd);
        if (Card* card = deck.table.Get(id)) {
            card->isDiscard = true;
            deck.table.Move(id, CardZone::Discard);
        }
        co_await engine::WaitForSeconds(step);
    }
    OnPanelSlide.Invoke("PlayUI", -800, panelSlide);
    co_await engine::WaitForSeconds(panelSlide);
    OnPanelSlide.Invoke("CashoutUI", 400, panelSlide);
    co_await engine::WaitForSeconds(panelSlide);
    deck.ClearForNextRound();

    // The bonus needs every discard unused. With a reward of 3 and 3 discards left the reward
    // becomes 3 + 3 * 2 = 9, and 2 hands left bring the payout to 11.
    if (deck.HasJoker("Delayed Gratification") && playerDiscard == maxPlayerDiscard) {
        reward += playerDiscard * 2;
        cashOut.roundMoney = "(Joker Bonus)" + std::to_string(reward) + "$";
    } else {
        cashOut.roundMoney = std::to_string(reward) + "$";
    }
    // Each hand left pays 1. The balance is read here, after the Gold cards have paid into it.
    ModifyPlayerMoney(currentMoney + reward + playerHands);
    cashOut.title = title;
    cashOut.description = std::to_string(scoreRequire);
    cashOut.remainingHands = std::to_string(playerHands) + "$";
    cashOut.total = std::to_string(playerHands + reward);
    currentRound += 1;
    // Set last, because OpenShop accepts a press as soon as it is true and the record must be
    // complete by then.
    cashOut.ready = true;
}

bool BalatroGameManager::OpenShop() {
    if (!cashOut.ready) return false;
    // Cleared at once, so a second press cannot open the shop and deal its offers twice.
    cashOut.ready = false;
    View().PlaySound("purchaseComplete");
    routines.Start(AnimatingShop());
    return true;
}

engine::Routine BalatroGameManager::AnimatingShop() {
    const GameState opening = currentGameState;
    shopTabShown = true;
    // Stays off until the offers and packs are laid out; StartNextRound refuses while it is off,
    // so the zones are not emptied during the dealing.
    if (shop) shop->buttonsInteractable = false;
    co_await engine::WaitForSeconds(0.1f);
    OnPanelSlide.Invoke("ShopUI", 310, panelSlide);
    OnPanelSlide.Invoke("CashoutUI", -800, panelSlide);
    co_await engine::WaitForSeconds(0.4f);
    if (shop) {
        co_await shop->DrawJokerCard(CardZone::Offers);
        co_await shop->SpawningBoosterPack();
    }
    // Only the state this opening began in becomes the shop: a pack opened meanwhile keeps its own.
    if (currentGameState == opening) currentGameState = GameState::Shop;
    if (shop) shop->buttonsInteractable = true;
}

// Leaves the shop and sets up the following round: clears the offers, restores the limits a boss
// may have changed, raises the requirement and draws a hand. currentRound was already raised by
// OpenCashOut.
bool BalatroGameManager::StartNextRound() {
    if (currentGameState != GameState::Shop || (shop && !shop->buttonsInteractable)) return false;
    View().PlaySound("UIClick");
    deck.table.DestroyZone(CardZone::Offers);
    deck.table.DestroyZone(CardZone::Packs);
    // The selected joker may have been one of the offers just destroyed, so its id is forgotten
    // when the table no longer knows it.
    if (deck.currentSelectedJokerCard != NO_CARD && !deck.table.Exists(deck.currentSelectedJokerCard))
        deck.currentSelectedJokerCard = NO_CARD;
    if (shop) shop->DisableUI();
    shopTabShown = false;
    currentGameState = GameState::Playing;
    roundOver = false;
    minSelectedCard = 1;
    ModifyPlayerHands(maxPlayerHands);
    ModifyPlayerDiscard(maxPlayerDiscard);
    deck.ClearCardInRunroup();
    OnPanelSlide.Invoke("ShopUI", -800, panelSlide);
    OnPanelSlide.Invoke("PlayUI", 600, panelSlide);
    deck.CreateNewDeck(false);
    deck.maxSelectedCards = 5;
    deck.allowToSelectCard = true;
    // Bosses last for one round; dropping the old one here keeps its name and handicap out of the
    // next small and big blinds.
    if (currentRound % 3 != 0) currentBoss.reset();
    // A boss round draws its boss here, before the requirement grows from the multiplied value.
    RaiseScoreRequireForRound();
    // Needs the boss that RaiseScoreRequireForRound may just have drawn, so it must follow it.
    SetBlind(currentRound);
    if (currentBoss) engine::Log::Info("current boss sprite " + currentBoss->bossSprite);
    deck.routines.Start(deck.DrawCardToPlayerHand());
    // Brings the score to zero through the normal path, so listeners hear of it.
    AddScore(-currentScore);
    return true;
}

// Takes one ticket and puts the run back to round 1, ante 1 and a requirement of 50. Without a
// ticket it returns before anything is reset. When there is no MoneyManager, the game starts
// without charging.
bool BalatroGameManager::StartNewGame() {
    View().PlaySound("UIClick");
    if (MoneyManager* money = MoneyManager::Instance) {
        if (money->MiniGameTicket.amount <= 0) {
            OnPopup.Invoke("You don't have enough ticket to play");
            return false;
        }
        money->MiniGameTicket.amount -= 1;
        // Saved now: the main scene's load re-reads the file and would otherwise hand the ticket back.
        if (auto* data = DataPersistenceManager::instance) data->SaveToLocal();
    }
    deck.table.DestroyZone(CardZone::Offers);
    deck.table.DestroyZone(CardZone::Discard);
    currentBoss.reset();
    SetBlind(1);
    currentGameState = GameState::Playing;
    if (shop) shop->ResetShop();
    deck.ClearAll();
    ModifyPlayerHands(maxPlayerHands);
    ModifyPlayerDiscard(maxPlayerDiscard);
    ModifyPlayerMoney(0);
    AddScore(-currentScore);
    handsPlayed = 0;
    scoreRequire = 50;
    OnScoreRequireChanged.Invoke(scoreRequire);
    deck.ClearPlayerJokerCard();
    deck.ClearCardInRunroup();
    minSelectedCard = 1;
    currentRound = 1;
    antes = 1;
    deck.CreateNewDeck(true);
    deck.maxSelectedCards = 5;
    deck.allowToSelectCard = true;
    deck.allowToSelectDuringGame = true;
    deck.routines.Start(deck.DrawCardToPlayerHand());
    ResetStat();
    loseShown = false;
    roundOver = false;
    buttonsInteractable = true;
    return true;
}

void BalatroGameManager::ReturnToMainMenu() {
    // Set before the load is started, so the flag is already in place when the main scene begins
    // to load.
    if (AssetsManager::Instance) AssetsManager::Instance->hideLoadingScreen = false;
    if (loadMainScene) loadMainScene();
}

void BalatroGameManager::OpenAdPanel() {
    View().PlaySound("UIClick");
    if (openAdPanel && MoneyManager::Instance) openAdPanel();
}

void BalatroGameManager::ResetStat() {
    cardDiscarded = 0;
    cardPlayed = 0;
    bestHand = 0;
}

void BalatroGameManager::FillLoseStats() {
    loseStats.bestHand = std::to_string(bestHand);
    const RunInfo* most = nullptr;
    for (const auto& r : deck.runs)
        if (!most || r.timesPlayed > most->timesPlayed) most = &r;
    loseStats.mostHandPlayed = most ? most->name + "  (" + std::to_string(most->timesPlayed) + ")" : "";
    loseStats.cardPlayed = std::to_string(cardPlayed);
    loseStats.cardDiscarded = std::to_string(cardDiscarded);
    loseStats.cardPurchase = std::to_string(shop ? shop->GetCardPurchased() : 0);
    loseStats.timesRerolled = std::to_string(rerollCount);
    loseStats.ante = std::to_string(antes);
    loseStats.round = std::to_string(currentRound);
    if (currentBoss) {
        loseStats.blindName = currentBoss->blindName;
        loseStats.blindSprite = currentBoss->bossSprite;
    } else {
        loseStats.blindName = currentRound % 3 == 2 ? "Big Blind" : "Small Blind";
        loseStats.blindSprite = currentRound % 3 == 2 ? "blind_big" : "blind_small";
    }
}

// Sorts the screen into one of two sizes, 6 or 8, with a message for the log. iOS is judged by its
// shorter side and its aspect ratio, other handhelds by pixel count, and everything else gets 6. A
// height of 0 gives an aspect of 0 instead of a division by zero.
BalatroGameManager::DeviceSize BalatroGameManager::DetectDeviceType(const std::string& platform, bool handheld, int width, int height) const {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    char line[96];
    std::snprintf(line, sizeof line, "Screen Resolution: %dx%d, Aspect Ratio: %.2f", width, height, aspect);
    engine::Log::Info(line);
    const bool tablet = aspect >= tabletAspectRatioMin && aspect <= tabletAspectRatioMax;
    DeviceSize size;
    if (platform == "iOS") {
        size.handheld = true;
        if (width < smallResolutionThreshold || height < smallResolutionThreshold) size = {8, "Detected a small resolution iPhone.", true};
        else if (tablet) size = {8, "Detected an iPad.", true};
        else size = {6, "Detected a regular iPhone.", true};
    } else if (!handheld) {
        // Widened before multiplying, so large dimensions cannot overflow an int. 1920 x 1080 is
        // 2,073,600 pixels and gets 6; 1280 x 720 is 921,600 and gets 8.
        size = {6, "Detected a desktop or unknown device.", false};
    } else if (static_cast<long long>(width) * height > 2'000'000) {
        size = {6, "Detected a high-resolution phone.", true};
    } else {
        size = {8, tablet ? "Detected a tablet." : "Detected a low-resolution phone.", true};
    }
    engine::Log::Info(size.message);
    return size;
}
