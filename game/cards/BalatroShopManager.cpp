/*
 * Runs the shop between rounds: rolls its offers and packs, charges for purchases, pays out sales,
 * and plays the tarots and planets a player takes or holds. Button handlers check whether a press
 * is allowed, then act at once or start a coroutine on the game's routines. Cards live in the
 * deck's table and are named by id, so a purchase is mostly a move between zones plus an entry in
 * the deck's lists. An opened pack is kept as a copy whose remaining picks count down until it
 * closes. buttonsInteractable, currentGameState and currentSelectedJokerCard are shared by these
 * steps, and several of them may change across a wait.
 */
#include "game/cards/BalatroShopManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/DeckManager.h"
#include "game/cards/JokerFactory.h"
#include "game/cards/PlanetCardFactory.h"
#include "game/cards/TarotFactory.h"

namespace {
// These texts are shared by the check made before a tarot is spent and by the effect itself, so
// the player reads the same reason from either place.
constexpr const char* NO_PLANET_ROOM = "You have no room for more Planet cards.";
constexpr const char* NO_TAROT_ROOM = "You have no room for more Tarot cards.";
constexpr const char* NO_HAND_BELOW_FIVE = "Every poker hand is already at level 5 or more.";
constexpr const char* NO_CARD_SELECTED = "Select at least one card to use this tarot.";

// The pointers lead into deck.runs, so they hold only while that container is not resized. Callers
// use them before their next wait or copy out what they need.
std::vector<const RunInfo*> RunsBelowLevelFive(const DeckManager& deck) {
    std::vector<const RunInfo*> runs;
    for (const auto& r : deck.runs)
        if (r.level < 5) runs.push_back(&r);
    return runs;
}

// An empty result means the tarot does not enhance cards. ApplyTarotEffect and ChangesCards both
// branch on that, so a new enhancing tarot needs only a case here.
std::optional<CardEnhancement> EnhancementOf(TarotType t) {
    switch (t) {
        case TarotType::TheMagician: return CardEnhancement::Lucky_Card;
        case TarotType::TheEmpress: return CardEnhancement::Multi_Card;
        case TarotType::TheHierophant: return CardEnhancement::Bonus_Card;
        case TarotType::TheLovers: return CardEnhancement::Wild_Card;
        case TarotType::TheChariot: return CardEnhancement::Steel_Card;
        case TarotType::Justice: return CardEnhancement::Glass_Card;
        case TarotType::TheDevil: return CardEnhancement::Gold_Card;
        case TarotType::TheTower: return CardEnhancement::Stone_Card;
        default: return std::nullopt;
    }
}

std::optional<Suit> SuitOf(TarotType t) {
    switch (t) {
        case TarotType::TheStar: return Suit::Diamonds;
        case TarotType::TheMoon: return Suit::Clubs;
        case TarotType::TheSun: return Suit::Hearts;
        case TarotType::TheWorld: return Suit::Spades;
        default: return std::nullopt;
    }
}

// True for the tarots that need target cards; UseRefusal turns these away when nothing is
// selected.
bool ChangesCards(TarotType t) { return EnhancementOf(t) || SuitOf(t) || t == TarotType::Strength; }

// Gives 70% Common, 25% Uncommon and 5% Rare: a roll of 82 lies between 70 and 95 and is Uncommon.
// The flag matters only when the roll lands exactly on 70 or 95, where the inclusive form takes
// the commoner rarity.
CardRarity RollRarity(bool inclusive) {
    const float q = engine::Random::Range(0.0f, 100.0f);
    if (inclusive) return q <= 70 ? CardRarity::Common : q <= 95 ? CardRarity::Uncommon : CardRarity::Rare;
    return q < 70 ? CardRarity::Common : q < 95 ? CardRarity::Uncommon : CardRarity::Rare;
}

const char* KindOf(PackName name) {
    switch (name) {
        case PackName::Arcana: return "Tarot";
        case PackName::Celestial: return "Planet";
        case PackName::Buffoon: return "Joker";
        case PackName::Standard: return "Playing";
        case PackName::Spectral: return "Spectral";
    }
    // Reached only by a value outside the enum, since each named pack returns above.
    return "Tarot";
}
}  // namespace

// Registers itself with the game and listens to the deck's selection events. Both handlers capture
// this, so the object must stay at one address while subscribed.
BalatroShopManager::BalatroShopManager(BalatroGameManager& game_) : game(game_), deck(game_.deck), packs(CreatePackTable()) {
    game.shop = this;
    selectedSub = deck.OnSpecialCardSelected.Subscribe([this](CardId id) {
        const Card* card = deck.table.Get(id);
        if (!card) return;
        // A card that is unpaid or free goes to the buy side, where a free one gets the Select
        // handling instead of a price. Only a card that is bought and not free reaches the sell
        // side.
        if (!card->isBought || card->isFree) EnableBuyUI(id);
        else EnableSellUI(id);
    });
    releasedSub = deck.OnSpecialCardReleased.Subscribe([this](CardId) { DisableUI(); });
}

// The handlers must be removed before the object goes, or the next selection would call into a
// dead shop. The pointer in the game is cleared only if it still names this shop, so one
// registered later keeps its place.
BalatroShopManager::~BalatroShopManager() {
    deck.OnSpecialCardSelected.Unsubscribe(selectedSub);
    deck.OnSpecialCardReleased.Unsubscribe(releasedSub);
    if (game.shop == this) game.shop = nullptr;
}

// The two numbers in a row are the weight and then the price. Weights are relative and need not
// sum to 100: they add up to 14.85, so a normal Arcana pack comes up 4 / 14.85, about 27% of the
// time, and a mega Buffoon about 1%.
std::vector<BoosterPack> BalatroShopManager::CreatePackTable() {
    using P = PackName;
    using T = BoosterPacksType;
    return {
        {P::Arcana, T::Normal, 4, 4, "Choose 1 of up to 3 Tarot cards to be used immediately"},
        {P::Arcana, T::Jumbo, 2, 6, "Choose 1 of up to 5 Tarot cards to be used immediately"},
        {P::Arcana, T::Mega, 0.4f, 8, "Choose 2 of up to 5 Tarot cards to be used immediately"},
        {P::Celestial, T::Normal, 4, 4, "Choose 1 of up to 3 Planet cards to add to your deck"},
        {P::Celestial, T::Jumbo, 2, 6, "Choose 1 of up to 5 Planet cards to add to your deck"},
        {P::Celestial, T::Mega, 0.5f, 8, "Choose 2 of up to 5 Planet cards to add to your deck"},
        {P::Buffoon, T::Normal, 1.2f, 4, "Choose 1 of up to 2 Joker cards"},
        {P::Buffoon, T::Jumbo, 0.6f, 6, "Choose 1 of up to 4 Joker cards"},
        {P::Buffoon, T::Mega, 0.15f, 8, "Choose 2 of up to 4 Joker cards"},
    };
}

// Weighted pick by running total. With r = 5 the first pack brings the total to 4, which is too
// low, and the second to 6, so the second is returned. The table must not be empty, because the
// fallback reads its last entry.
BoosterPack BalatroShopManager::GetRandomPack() const {
    float sum = 0;
    for (const auto& p : packs) sum += p.weight;
    const float r = engine::Random::Range(0.0f, sum);
    float running = 0;
    for (const auto& p : packs) {
        running += p.weight;
        if (running >= r) {
            engine::Log::Info("card to choose " + std::to_string(p.cardToChoose));
            return p.Clone();
        }
    }
    return packs.back().Clone();
}

// Uses the picks still open in the given pack, so a count of 1 gives "Choose 1 Tarot card" and 2
// gives "Choose 2 Tarot cards".
std::string BalatroShopManager::ChooseText(const BoosterPack& pack) {
    const int n = pack.cardToChoose;
    return "Choose " + std::to_string(n) + " " + KindOf(pack.name) + (n == 1 ? " card" : " cards");
}

// ---- Buttons ----

void BalatroShopManager::EnableBuyUI(CardId id) {
    const Card* card = deck.table.Get(id);
    if (!card) return;
    // A free card has no price to show. A joker or planet gets the Select button, while a tarot
    // opens or closes the selection of playing cards, depending on whether it takes targets.
    if (card->isFree) {
        if (card->jokerCard() || card->planetCard()) deck.selectButtonShown = true;
        else if (const TarotCard* t = card->tarotCard()) deck.allowToSelectCard = t->maxSelectCards != 0;
        return;
    }
    if (card->isBought) return;
    deck.selectButtonShown = false;
    buyShown = true;
    sellShown = false;
    // Stays 0, and shows as "$0", when the card matches none of the kinds below or is a joker or
    // planet without a name.
    int cost = 0;
    if (card->jokerCard() && !card->jokerCard()->name.empty()) cost = card->jokerCard()->cost;
    else if (card->planetCard() && !card->planetCard()->name.empty()) cost = card->planetCard()->cost;
    else if (card->boosterPack()) cost = card->boosterPack()->cost;
    else if (card->tarotCard()) cost = card->tarotCard()->cost;
    buyPriceText = "$" + std::to_string(cost);
}

void BalatroShopManager::EnableSellUI(CardId id) {
    const Card* card = deck.table.Get(id);
    buyShown = false;
    // Only an owned joker has a sale price; a held tarot or planet has nothing to sell.
    const bool owned = card && card->jokerCard() &&
                       std::find(deck.playerJokerCards.begin(), deck.playerJokerCards.end(), id) != deck.playerJokerCards.end();
    sellShown = owned;
    // Integer division drops the half dollar, so a joker costing 5 shows $2. SellCard pays by the
    // same formula, and the two must stay equal.
    sellPriceText = owned ? "$" + std::to_string(card->jokerCard()->cost / 2) : "";
}

void BalatroShopManager::DisableUI() {
    buyShown = false;
    sellShown = false;
    deck.selectButtonShown = false;
}

// Unlike DisableUI this leaves the Select button as it is.
void BalatroShopManager::DisableBuyUI() {
    buyShown = false;
    sellShown = false;
}

bool BalatroShopManager::HasCredit() const { return deck.HasJoker("Credit Card"); }

// Without credit the price may use up the balance exactly. With a Credit Card joker the balance
// may go below zero but must stay above -20: from $0 a cost of 19 passes and a cost of 20 is
// refused. It only decides and logs; the charge is made later by the purchase itself.
bool BalatroShopManager::CanPay(int cost, const char* debtLog, const char* moneyLog) const {
    if (HasCredit()) {
        if (game.currentMoney - cost <= -20) {
            engine::Log::Info(debtLog);
            return false;
        }
        return true;
    }
    if (game.currentMoney < cost) {
        engine::Log::Info(moneyLog);
        return false;
    }
    return true;
}

void BalatroShopManager::BuyItemV2() {
    deck.view->PlaySound("UIClick");
    // While the shop is laid out or its offers rolled, what a purchase would move is still arriving.
    if (!buttonsInteractable) {
        engine::Log::Info("The shop is not ready yet.");
        return;
    }
    // The checks on room and money all come before the Process calls, because those charge without
    // asking again. A planet needs no room check, since it is applied on purchase and not held.
    const CardId id = deck.currentSelectedJokerCard;
    const Card* card = deck.table.Get(id);
    if (!card || card->isBought || card->isFree) return;
    if (const JokerCard* j = card->jokerCard(); j && !j->name.empty()) {
        if (static_cast<int>(deck.playerJokerCards.size()) >= deck.maxJokerCard) {
            engine::Log::Info("You can't buy more than 5 items.");
            return;
        }
        if (!CanPay(j->cost, "Debt is too high.", "Not enough money to buy item.")) return;
        ProcessJokerCardPurchase(id, false);
    } else if (const PlanetCard* p = card->planetCard(); p && !p->name.empty()) {
        if (!CanPay(p->cost, "Debt is too high.", "Not enough money to buy item.")) return;
        ProcessPlanetCardPurchase(id, false);
    } else if (const BoosterPack* pack = card->boosterPack()) {
        if (!CanPay(pack->cost, "Debt is too high.", "Not enough money to buy item.")) return;
        game.routines.Start(OpenBoosterPack(id));
    } else if (const TarotCard* t = card->tarotCard()) {
        // Two held consumables are the limit: with one in the list the purchase goes on, with two
        // it stops here.
        if (deck.playerConsumedCards.size() > 1) {
            engine::Log::Info("You can't buy more than 2 Consumable items.");
            return;
        }
        if (!CanPay(t->cost, "Debt is too high.", "Not enough money to buy item.")) return;
        ProcessTarotCardPurchase(id, false);
    }
}

void BalatroShopManager::SellItem() {
    deck.view->PlaySound("UIClick");
    if (!buttonsInteractable) return;
    SellCard(deck.currentSelectedJokerCard);
}

// Works only on a joker in the player's own list; any other id returns false and changes nothing.
// The joker has to leave both playerJokerCards and the Jokers zone, or it would still count as
// owned in one of them.
bool BalatroShopManager::SellCard(CardId id) {
    Card* card = deck.table.Get(id);
    if (!card || !card->jokerCard()) return false;
    if (std::find(deck.playerJokerCards.begin(), deck.playerJokerCards.end(), id) == deck.playerJokerCards.end()) return false;
    game.AddOrSubtractMoney(card->jokerCard()->cost / 2);
    std::erase(deck.playerJokerCards, id);
    card->isBought = false;
    card->isDiscard = true;
    card->selected = false;
    deck.table.Move(id, CardZone::Discard);
    // The sold joker is gone: nothing stays selected and Sell does not linger over the next card.
    if (deck.currentSelectedJokerCard == id) deck.currentSelectedJokerCard = NO_CARD;
    DisableUI();
    return true;
}

void BalatroShopManager::ReRoll() {
    deck.view->PlaySound("UIClick");
    if (!buttonsInteractable) return;
    game.routines.Start(ReRollRoutine());
}

// Holds the buttons shut for its whole length, so a second press cannot start another reroll over
// a half-filled row. The refused path also runs through to the last line, which opens them again.
engine::Routine BalatroShopManager::ReRollRoutine() {
    buttonsInteractable = false;
    bool allowed;
    if (HasCredit()) {
        // The same debt limit as in CanPay, written the other way round: a result of -19 is
        // allowed, -20 is not.
        allowed = game.currentMoney - rerollCost > -20;
        if (!allowed) engine::Log::Info("debt is too high");
    } else {
        allowed = game.currentMoney >= rerollCost;
        if (!allowed) engine::Log::Info("Not enough money to reroll.");
    }
    if (allowed) {
        // The old offers are about to be destroyed, so the selection is dropped first and no id of
        // a vanished card stays current.
        if (deck.currentSelectedJokerCard != NO_CARD) deck.Deselect(deck.currentSelectedJokerCard);
        deck.currentSelectedJokerCard = NO_CARD;
        DisableBuyUI();
        game.AddOrSubtractMoney(-rerollCost);
        game.rerollCount += 1;
        // Waited for, so the buttons open only once the new offers are all on the table.
        co_await DrawJokerCard(CardZone::Offers);
        co_await engine::WaitForSeconds(rerollDelay);
    }
    buttonsInteractable = true;
}

// One button with two meanings: during an open pack it takes an item from the pack, during play it
// uses a held tarot or planet. In any other state it only shows a popup.
void BalatroShopManager::OnSelectBoosterItem() {
    if (!buttonsInteractable) return;
    if (game.currentGameState == GameState::BoosterPicking) {
        engine::Log::Info("Selecting booster item in picking mode");
        game.routines.Start(SelectBoosterItem());
        return;
    }
    if (game.currentGameState != GameState::Playing) {
        game.OnPopup.Invoke("Only Use In Game");
        return;
    }
    const Card* card = deck.table.Get(deck.currentSelectedJokerCard);
    if (!card) return;
    if (card->tarotCard() && !card->tarotCard()->name.empty()) {
        engine::Log::Info("Selecting tarot in game");
        game.routines.Start(SelectTarotInGame());
    } else if (card->planetCard() && !card->planetCard()->name.empty()) {
        engine::Log::Info("Selecting planet card in game");
        game.routines.Start(SelectBoosterItemInGame());
    }
}

// ---- Offers and packs ----

std::vector<JokerCard> BalatroShopManager::OwnedJokers() const {
    std::vector<JokerCard> owned;
    for (CardId j : deck.playerJokerCards)
        if (const Card* c = deck.table.Get(j); c && c->jokerCard()) owned.push_back(*c->jokerCard());
    return owned;
}

// Replaces the row with two rolls. Each roll is 14% planet, 14% tarot and otherwise a joker, with
// at most one planet or tarot per row. If the rolls are 10 and 10, the first gives a planet and
// the second, with special already set, a joker. When no hand is below level 5 the planet share
// falls through to the tarot test, which then covers the whole 28%.
engine::Routine BalatroShopManager::DrawJokerCard(CardZone row) {
    deck.table.DestroyZone(row);
    deck.playerSelectedCards.clear();
    const auto below = RunsBelowLevelFive(deck);
    // The types are copied out here because the loop waits between rolls, and run pointers should
    // not be relied on across a wait.
    std::vector<RunType> belowTypes;
    for (const RunInfo* r : below) belowTypes.push_back(r->type);
    bool special = false;
    std::vector<JokerCard> offered;
    for (int roll = 0; roll < 2; ++roll) {
        deck.view->PlaySound("CardSlide");
        const float a = engine::Random::Range(0.0f, 1.0f) * 100;
        if (a <= 14 && !belowTypes.empty() && !special) {
            const RunType type = belowTypes[engine::Random::Range(0, static_cast<int>(belowTypes.size()))];
            engine::Log::Info(std::string("Planet card ") + ToString(type));
            for (const auto& p : deck.planetDeck)
                if (p.runType == type) {
                    deck.table.Spawn(p, row);
                    break;
                }
            special = true;
            co_await engine::WaitForSeconds(rollDelay);
        } else if (a <= 28 && !special) {
            engine::Log::Info("Tarot card rolled.");
            deck.table.Spawn(deck.tarotCardDeck[engine::Random::Range(0, static_cast<int>(deck.tarotCardDeck.size()))], row);
            special = true;
            co_await engine::WaitForSeconds(rollDelay);
        } else {
            // The factory is given both the jokers owned and those already rolled for this row. It
            // may return an empty list, and then this roll adds no card.
            const auto made = game.jokerFactory.GetRandomJokers(OwnedJokers(), 1, RollRarity(false), offered);
            for (const auto& j : made) {
                offered.push_back(j);
                engine::Log::Info("Joker card spawn " + j.name + " " + j.description);
            }
            co_await engine::WaitForSeconds(rollDelay);
            for (const auto& j : made) {
                deck.table.Spawn(j, row);
                co_await engine::WaitForSeconds(rollDelay);
            }
        }
    }
}

// Adds two packs without clearing the zone first. The two picks are independent, so the same pack
// can appear twice.
engine::Routine BalatroShopManager::SpawningBoosterPack() {
    co_await engine::WaitForSeconds(packDelay);
    for (int i = 0; i < 2; ++i) {
        deck.view->PlaySound("CardSlide");
        deck.table.Spawn(GetRandomPack(), CardZone::Packs);
        co_await engine::WaitForSeconds(packDelay);
    }
}

// Expects the price to have been checked by the caller, as it charges straight away. The pack is
// copied before its card is moved, and from then on picks count down on that copy, not on the
// card.
engine::Routine BalatroShopManager::OpenBoosterPack(CardId id) {
    Card* card = deck.table.Get(id);
    if (!card || !card->boosterPack()) co_return;
    currentBoosterPack = *card->boosterPack();
    chooseBoosterPackText = ChooseText(*currentBoosterPack);
    game.AddOrSubtractMoney(-currentBoosterPack->cost);
    // The opened pack is still in this zone, so it is marked along with its neighbours before it
    // moves to the discard.
    for (CardId p : deck.table.InZone(CardZone::Packs)) {
        deck.table.Get(p)->isDiscard = true;
        disabledCards.push_back(p);
    }
    deck.table.Move(id, CardZone::Discard);
    BaseInitAferBought(id);
    for (CardId o : deck.table.InZone(CardZone::Offers)) {
        deck.table.Get(o)->isDiscard = true;
        disabledCards.push_back(o);
    }
    // Set before the first wait, so that from here on the Select button is routed to the pack and
    // not to cards held in play.
    game.currentGameState = GameState::BoosterPicking;
    co_await engine::WaitForSeconds(0.2f);
    game.OnPanelSlide.Invoke("ShopPanel", -800, panelSlide);
    co_await engine::WaitForSeconds(panelSlide);
    game.OnPanelSlide.Invoke("BoosterPackPanel", 400, panelSlide);
    co_await engine::WaitForSeconds(panelSlide);
    packPanelActive = true;
    // Awaited to the end, so that the count below sees the finished row. The pack is tested again
    // there because a pick made during the dealing may already have closed it.
    co_await SpawnItemBasedOnBoosterPack();
    // A pack that found nothing to show could never be closed by a pick.
    if (currentBoosterPack && deck.table.CountInZone(CardZone::PackItems) == 0) {
        engine::Log::Info("The pack has nothing to pick; it closes.");
        CloseBoosterPack();
    }
}

// Deals cardToSpawn places, but a place can stay empty. A planet or tarot already shown is not
// repeated, and a failed place is not rolled again: if a single hand is below level 5 and has one
// planet, that planet appears once and the other places are skipped. A pack kind without a branch
// here deals nothing, and OpenBoosterPack then closes it.
engine::Routine BalatroShopManager::SpawnItemBasedOnBoosterPack() {
    if (!currentBoosterPack) co_return;
    // A local copy, since a pick made during one of the waits changes or resets
    // currentBoosterPack.
    const BoosterPack pack = *currentBoosterPack;
    std::vector<JokerCard> shownJokers;
    std::vector<std::string> shownPlanets, shownTarots;
    for (int i = 0; i < pack.cardToSpawn; ++i) {
        if (pack.name == PackName::Buffoon) {
            const auto made = game.jokerFactory.GetRandomJokers(OwnedJokers(), 1, RollRarity(true), shownJokers);
            for (const auto& j : made) {
                shownJokers.push_back(j);
                deck.view->PlaySound("CardSlide");
                deck.table.Spawn(j, CardZone::PackItems, true);
            }
        } else if (pack.name == PackName::Celestial) {
            const auto below = RunsBelowLevelFive(deck);
            if (below.empty()) {
                engine::Log::Info("No runs are below Level 5.");
            } else {
                const RunType type = below[engine::Random::Range(0, static_cast<int>(below.size()))]->type;
                std::vector<const PlanetCard*> candidates;
                for (const auto& p : deck.planetDeck)
                    if (p.runType == type && std::find(shownPlanets.begin(), shownPlanets.end(), p.name) == shownPlanets.end())
                        candidates.push_back(&p);
                if (candidates.empty()) {
                    engine::Log::Info("No unspawned PlanetCards available for the selected run type.");
                } else {
                    deck.view->PlaySound("CardSlide");
                    const PlanetCard* p = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
                    shownPlanets.push_back(p->name);
                    deck.table.Spawn(*p, CardZone::PackItems, true);
                }
            }
        } else if (pack.name == PackName::Arcana) {
            std::vector<const TarotCard*> candidates;
            for (const auto& t : deck.tarotCardDeck)
                if (std::find(shownTarots.begin(), shownTarots.end(), t.name) == shownTarots.end()) candidates.push_back(&t);
            if (candidates.empty()) {
                engine::Log::Info("No unspawned TarotCards available.");
            } else {
                const TarotCard* t = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
                deck.view->PlaySound("CardSlide");
                shownTarots.push_back(t->name);
                deck.table.Spawn(*t, CardZone::PackItems, true);
            }
        }
        co_await engine::WaitForSeconds(packItemDelay);
    }
    // Arcana tarots may need playing cards as targets, so some are dealt beside the pack once its
    // items are out.
    if (pack.name == PackName::Arcana) co_await deck.DrawCardToBoosterPackChildItem(CardZone::PackDeckCards);
}

// Takes one item from the open pack. The zone test keeps out a selected card that is not part of
// it. With two picks the first leaves the count at 1 and the pack open, and the second brings it
// to 0 and closes it; running out of items closes it as well.
engine::Routine BalatroShopManager::SelectBoosterItem() {
    if (!currentBoosterPack) co_return;
    const CardId id = deck.currentSelectedJokerCard;
    const Card* card = deck.table.Get(id);
    if (!card || card->zone != CardZone::PackItems) co_return;
    // Counted before the effect is awaited and given back on a refusal, so a refused tarot takes
    // the count from 2 to 1 and back to 2.
    currentBoosterPack->cardToChoose -= 1;
    deck.selectButtonShown = false;
    switch (currentBoosterPack->name) {
        case PackName::Arcana: {
            const bool applied = co_await HandleTarotCardEffect();
            if (!applied) {
                // Refused (no card chosen for it): the pick is not spent and the tarot stays to be picked.
                if (currentBoosterPack) currentBoosterPack->cardToChoose += 1;
                co_return;
            }
            if (Card* t = deck.table.Get(id)) {
                t->isDiscard = true;
                deck.table.Move(id, CardZone::Discard);
            }
            deck.currentSelectedJokerCard = NO_CARD;
            break;
        }
        case PackName::Celestial: ProcessPlanetCardPurchase(id, true); break;
        case PackName::Buffoon: ProcessJokerCardPurchase(id, true); break;
        default: break;
    }
    // The tarot effect above waits, and the pack may have been closed in the meantime, so it is
    // tested again before use.
    if (!currentBoosterPack) co_return;
    engine::Log::Info("Card to choose " + std::to_string(currentBoosterPack->cardToChoose));
    deck.maxSelectedCards = deck.baseMaxSelectedCards;
    if (currentBoosterPack->cardToChoose > 0 && deck.table.CountInZone(CardZone::PackItems) > 0) {
        // The next pick starts with no playing card selected. The list and the flag on each card
        // are cleared together, then the hand is evaluated again to match.
        deck.playerSelectedCards.clear();
        for (CardId c : deck.table.InZone(CardZone::PackDeckCards))
            if (Card* dc = deck.table.Get(c)) dc->selected = false;
        deck.EvaluateRun();
        co_return;
    }
    CloseBoosterPack();
}

// Returns from picking to the shop. It resets currentBoosterPack, so code that calls it or waits
// around it must test the pack before reading it again. The selection limits are restored because
// a tarot may have changed them.
void BalatroShopManager::CloseBoosterPack() {
    game.currentGameState = GameState::Shop;
    currentBoosterPack.reset();
    deck.ClearForNextRound();
    deck.table.DestroyZone(CardZone::PackItems);
    deck.table.DestroyZone(CardZone::PackDeckCards);
    deck.currentSelectedJokerCard = NO_CARD;
    deck.maxSelectedCards = deck.baseMaxSelectedCards;
    deck.allowToSelectCard = true;
    DisableUI();
    packPanelActive = false;
    game.OnPanelSlide.Invoke("ShopPanel", 310, panelSlide);
    game.OnPanelSlide.Invoke("BoosterPackPanel", -800, panelSlide);
}

// ---- Taking cards ----

void BalatroShopManager::ProcessJokerCardPurchase(CardId id, bool isFree) {
    Card* card = deck.table.Get(id);
    if (!card || !card->jokerCard()) return;
    engine::Log::Info("Bought joker card");
    if (!isFree) game.AddOrSubtractMoney(-card->jokerCard()->cost);
    cardPurchased += 1;
    deck.playerJokerCards.push_back(id);
    deck.view->PlaySound("CardSlide");
    deck.table.Move(id, CardZone::Jokers);
    BaseInitAferBought(id);
}

// Serves a shop purchase, a pack pick and a held planet used in play; only the first is charged.
// The planet takes effect here and its card goes to the discard, so it takes up no consumable
// place.
void BalatroShopManager::ProcessPlanetCardPurchase(CardId id, bool isFree) {
    Card* card = deck.table.Get(id);
    if (!card || !card->planetCard()) return;
    engine::Log::Info("Bought planet card");
    if (!isFree) game.AddOrSubtractMoney(-card->planetCard()->cost);
    cardPurchased += 1;
    PlanetCardFactory::ApplyPlanet(deck, *card->planetCard());
    card->isDiscard = true;
    deck.view->PlaySound("CardSlide");
    deck.table.Move(id, CardZone::Discard);
    BaseInitAferBought(id);
}

// The tarot is only stored here; its effect runs when the player uses it during a round.
void BalatroShopManager::ProcessTarotCardPurchase(CardId id, bool isFree) {
    Card* card = deck.table.Get(id);
    if (!card || !card->tarotCard()) return;
    if (!isFree) game.AddOrSubtractMoney(-card->tarotCard()->cost);
    cardPurchased += 1;
    deck.playerConsumedCards.push_back(id);
    deck.view->PlaySound("CardSlide");
    deck.table.Move(id, CardZone::Consumables);
    BaseInitAferBought(id);
}

// Clears currentSelectedJokerCard as its last step, so a caller that needs the card afterwards
// must have kept the id itself.
void BalatroShopManager::BaseInitAferBought(CardId id) {
    DisableBuyUI();
    if (Card* card = deck.table.Get(id)) {
        card->isBought = true;
        card->selected = false;
    }
    deck.Deselect(id);
    deck.currentSelectedJokerCard = NO_CARD;
}

// For cards that a tarot created: they are marked free, so selecting one leads to the Select
// handling and not to a price. It leaves isBought alone; the caller sets that where it is wanted.
void BalatroShopManager::BaseInitAfterSelect(CardId id) {
    DisableBuyUI();
    if (Card* card = deck.table.Get(id)) {
        card->isFree = true;
        card->selected = false;
    }
}

// ---- Tarots and planets in use ----

int BalatroShopManager::FreeConsumablePlaces(CardId except) const {
    int held = 0;
    for (CardId id : deck.table.InZone(CardZone::Consumables)) held += id == except ? 0 : 1;
    return std::clamp(TarotFactory::CONSUMABLE_SLOTS - held, 0, TarotFactory::CONSUMABLE_SLOTS);
}

// Returns the reason a tarot cannot be used now, or nothing when it can. It changes no state, so
// it can be asked before anything is spent.
std::optional<std::string> BalatroShopManager::UseRefusal(CardId tarotCard) const {
    const Card* card = deck.table.Get(tarotCard);
    if (!card || !card->tarotCard()) return std::string("No tarot card is selected.");
    const TarotType type = card->tarotCard()->type;
    if (ChangesCards(type) && deck.playerSelectedCards.empty()) return std::string(NO_CARD_SELECTED);
    if (type == TarotType::TheHighPriestess) {
        if (FreeConsumablePlaces(tarotCard) <= 0) return std::string(NO_PLANET_ROOM);
        if (RunsBelowLevelFive(deck).empty()) return std::string(NO_HAND_BELOW_FIVE);
    }
    if (type == TarotType::TheEmperor && FreeConsumablePlaces(tarotCard) <= 0) return std::string(NO_TAROT_ROOM);
    return std::nullopt;
}

engine::Routine BalatroShopManager::SelectTarotInGame() {
    const CardId id = deck.currentSelectedJokerCard;
    if (!deck.table.Get(id) || !deck.table.Get(id)->tarotCard()) co_return;
    // Asked while the tarot is still in its row, so a refusal leaves it held and unspent.
    if (auto refusal = UseRefusal(id)) {
        engine::Log::Warning(*refusal);
        game.OnPopup.Invoke(*refusal);
        co_return;
    }
    deck.selectButtonShown = false;
    Card* card = deck.table.Get(id);
    card->isDiscard = true;
    // The tarot leaves the consumable row before its effect runs, so the place it held is open to
    // the cards it may create. currentSelectedJokerCard stays set until the end, because
    // HandleTarotCardEffect finds the tarot through it.
    deck.table.Move(id, CardZone::Discard);
    const bool applied = co_await HandleTarotCardEffect();
    (void)applied;
    deck.maxSelectedCards = deck.baseMaxSelectedCards;
    deck.allowToSelectCard = true;
    std::erase(deck.playerConsumedCards, id);
    // Destroyed only after the effect has finished, since the effect looks the card up by id when
    // it starts.
    deck.table.Destroy(id);
    deck.currentSelectedJokerCard = NO_CARD;
}

engine::Routine BalatroShopManager::SelectBoosterItemInGame() {
    const CardId id = deck.currentSelectedJokerCard;
    const Card* card = deck.table.Get(id);
    if (!card || !card->planetCard()) co_return;
    deck.selectButtonShown = false;
    ProcessPlanetCardPurchase(id, true);
    co_await engine::WaitForSeconds(0.2f);
}

// Runs the currently selected tarot on each selected card and tells the caller whether it was
// used. The refusal test matters for Arcana picks, which arrive here without an earlier check.
// Three targets take 3 x 0.2 s plus the closing second, 1.6 s in all.
engine::Task<bool> BalatroShopManager::HandleTarotCardEffect() {
    const CardId id = deck.currentSelectedJokerCard;
    const Card* card = deck.table.Get(id);
    if (!card || !card->tarotCard()) co_return false;
    if (auto refusal = UseRefusal(id)) {
        engine::Log::Warning(*refusal);
        game.OnPopup.Invoke(*refusal);
        co_return false;
    }
    // The tarot and the selection are both copied, because the loop waits between targets and the
    // originals may change or go away meanwhile.
    const TarotCard tarot = *card->tarotCard();
    const std::vector<CardId> selected = deck.playerSelectedCards;
    for (CardId target : selected) {
        engine::Log::Info("Card in hand ");
        co_await ApplyTarotEffect(tarot, target);
    }
    if (tarot.maxSelectCards == 0) {
        engine::Log::Info("apply effect for tarot card with max select cards 0");
        // A tarot without targets still has to run; NO_CARD tells ApplyTarotEffect that there is
        // no card to change.
        co_await ApplyTarotEffect(tarot, NO_CARD);
    }
    co_await engine::WaitForSeconds(1.0f);
    co_return true;
}

// Applies the tarot to one target and then waits 0.2 s. The tarot is taken by value so that it
// lives in the coroutine's own frame across that wait. With NO_CARD, or a target that is not a
// playing card, the card-changing branches do nothing.
engine::Routine BalatroShopManager::ApplyTarotEffect(TarotCard tarot, CardId target) {
    Card* card = target == NO_CARD ? nullptr : deck.table.Get(target);
    NormalCard* normal = card ? card->normalCard() : nullptr;
    NormalCard* origin = normal ? deck.FindOrigin(normal->originId) : nullptr;
    // The copy and its permanent record change together (the record may be the copy's own source, an Arcana deal).
    auto change = [&](auto&& apply) {
        if (!normal) return;
        // Writing only to the dealt copy would lose the change when that copy is cleared away, so
        // the record gets it as well. Whoever shows the card is then told to refresh.
        apply(*normal);
        if (origin) apply(*origin);
        deck.table.NotifyChanged(target);
    };

    if (auto e = EnhancementOf(tarot.type)) {
        change([&](NormalCard& c) { c.SetEnhancement(*e); });
    } else if (tarot.type == TarotType::Strength) {
        if (card) engine::Log::Info("ui card");
        change([](NormalCard& c) { c.IncreaseRank(); });
    } else if (auto s = SuitOf(tarot.type)) {
        change([&](NormalCard& c) { c.ConvertToSuit(*s); });
    } else if (tarot.type == TarotType::Temperance) {
        // Pays the full cost of each owned joker, not the half that a sale brings: jokers costing
        // 5 and 6 pay $11, and the jokers are kept.
        int sum = 0;
        for (CardId j : deck.playerJokerCards)
            if (const Card* jc = deck.table.Get(j); jc && jc->jokerCard()) sum += jc->jokerCard()->cost;
        game.AddOrSubtractMoney(sum);
    } else if (tarot.type == TarotType::TheHighPriestess) {
        engine::Log::Info("TheHighPriestess apply effect");
        // Nothing is left out of the count, since a tarot used in play has already moved out of
        // the consumable row. The number is fixed before the loop because each spawn fills a
        // place: counted afresh each turn, two free places would yield only one planet.
        const int places = FreeConsumablePlaces(NO_CARD);
        const auto runs = RunsBelowLevelFive(deck);
        if (places <= 0) {
            game.OnPopup.Invoke(NO_PLANET_ROOM);
        } else if (runs.empty()) {
            game.OnPopup.Invoke(NO_HAND_BELOW_FIVE);
        } else {
            for (int i = 0; i < places; ++i) {
                // Each place rolls its hand anew, so two planets for the same hand can come up.
                const RunInfo* run = runs[engine::Random::Range(0, static_cast<int>(runs.size()))];
                for (const auto& p : deck.planetDeck)
                    if (p.runType == run->type) {
                        BaseInitAfterSelect(deck.table.Spawn(p, CardZone::Consumables, true));
                        break;
                    }
            }
        }
    } else if (tarot.type == TarotType::TheEmperor) {
        engine::Log::Info("TheEmperor apply effect");
        const int places = FreeConsumablePlaces(NO_CARD);
        if (places <= 0 || deck.tarotCardDeck.empty()) {
            game.OnPopup.Invoke(NO_TAROT_ROOM);
        } else {
            // As with the planets, the number of free places was taken before the loop, and the
            // draws are independent, so a tarot may appear twice.
            for (int i = 0; i < places; ++i) {
                const TarotCard& made = deck.tarotCardDeck[engine::Random::Range(0, static_cast<int>(deck.tarotCardDeck.size()))];
                const CardId made_id = deck.table.Spawn(made, CardZone::Consumables, true);
                deck.playerConsumedCards.push_back(made_id);
                BaseInitAfterSelect(made_id);
            }
        }
    } else if (tarot.type == TarotType::Judgement) {
        engine::Log::Info("Judgement apply effect");
        const auto made = game.jokerFactory.GetRandomJokers(OwnedJokers(), 1, RollRarity(false), {});
        for (const auto& joker : made) {
            const CardId jid = deck.table.Spawn(joker, CardZone::Jokers, true);
            // This joker did not pass through the purchase code, so the owned flag and the list
            // entry are set here by hand.
            deck.table.Get(jid)->isBought = true;
            deck.playerJokerCards.push_back(jid);
            BaseInitAfterSelect(jid);
            co_await engine::WaitForSeconds(0.2f);
        }
    } else if (tarot.type == TarotType::TheFool || tarot.type == TarotType::TheHermit || tarot.type == TarotType::TheWheelOfFortune) {
        // These tarots only log a line, yet the use counts as applied, so the tarot is still
        // spent.
        engine::Log::Info("No effect");
    }
    co_await engine::WaitForSeconds(0.2f);
}

// Clears the counters only; offers, packs and prices stay as they are. The reroll count lives in
// the game object, where joker effects can read it.
void BalatroShopManager::ResetShop() {
    game.rerollCount = 0;
    cardPurchased = 0;
}

int BalatroShopManager::GetReRollCount() const { return game.rerollCount; }
