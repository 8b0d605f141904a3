/*
 * Holds the catalogue of jokers, offers random picks from it and plays out what an owned joker
 * adds when its turn comes in scoring. The catalogue rows become JokerCard templates once, in the
 * constructor; lookups hand out pointers to those templates, while random offers are separate
 * copies. A joker's effect is chosen by its name, not by its type fields. ApplyJokerEffect is a
 * routine that first deals with jokers that pay per card, then with those that may destroy
 * themselves, and last with a chain of effects on the hand as a whole. Bonuses reach the score
 * through small helpers that show a pop-up and then change the game's totals, so jokers run one
 * after another build on the same running score.
 */
#include "game/cards/JokerFactory.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/SaturatingMath.h"

namespace {
using R = CardRarity;
using T = JokerType;
using A = ActivationType;

// `type` and `act` are plain numbers that InitializeJokers casts to JokerType and ActivationType
// without a range check. Reordering either enumeration therefore silently changes the meaning of
// the rows.
struct Row {
    const char* name;
    R rarity;
    int cost;
    int type, act;
    const char* description;
    int remaining;
};

// The name is the key of a row: lookups, the exclusion of owned jokers and the choice of effect
// compare its exact text, so a rename must be repeated in the functions below. The description is
// display text; editing an amount there does not change what the joker pays.
const Row CATALOGUE[] = {
    {"PaiPai", R::Common, 2, 0, 0, "+4 Mult", 0},
    {"Greedy PaiPai", R::Common, 5, 0, 1, "Played cards with Diamond suit give +3 Mult when scored", 0},
    {"Lusty PaiPai", R::Common, 5, 0, 1, "Played cards with Heart suit give +3 Mult when scored", 0},
    {"Wrathful PaiPai", R::Common, 5, 0, 1, "Played cards with Spade suit give +3 Mult when scored", 0},
    {"Gluttonous PaiPai", R::Common, 5, 0, 1, "Played cards with Club suit give +3 Mult when scored", 0},
    {"Jolly PaiPai", R::Common, 3, 0, 1, "+8 Mult if played hand contains a pair", 0},
    {"Zany PaiPai", R::Common, 4, 0, 1, "+12 Mult if played hand contains a three of a kind", 0},
    {"Mad PaiPai", R::Common, 4, 0, 1, "+10 Mult if played hand contains a two pairs", 0},
    {"Crazy PaiPai", R::Common, 4, 1, 1, "+12 Mult if played hand contains a Straight", 0},
    {"Droll PaiPai", R::Common, 4, 1, 1, "+10 Mult if played hand contains a Flush", 0},
    {"Sly PaiPai", R::Common, 3, 1, 1, "+50 Chips if played hand contains a Pair", 0},
    {"Wily PaiPai", R::Common, 4, 1, 1, "+100 Chips if played hand contains a Three of a Kind", 0},
    {"Clever PaiPai", R::Common, 4, 1, 1, "+80 Chips if played hand contains a Two Pair", 0},
    {"Devious PaiPai", R::Common, 4, 1, 1, "+100 Chips if played hand contains a Straight", 0},
    {"Crafty PaiPai", R::Common, 4, 1, 1, "+80 Chips if played hand contains a Flush", 0},
    {"Half PaiPai", R::Common, 5, 0, 1, "+20 Mult if played hand contains 3 or fewer cards", 0},
    {"PaiPai Stencil", R::Uncommon, 8, 0, 1, "X1 Mult for each empty Joker slot. Joker Stencil included", 0},
    {"Four Fingers", R::Uncommon, 7, 3, 4, "All Flushes and Straights can be made with 4 cards", 0},
    {"Mime", R::Uncommon, 5, 4, 4, "Retrigger all card held in hand abilities", 0},
    {"Credit Card", R::Common, 1, 3, 3, "Go up to -$20 in debt", 0},
    {"Banner", R::Common, 5, 1, 3, "+30 Chips for each remaining discard", 0},
    {"Mystic Summit", R::Common, 5, 1, 3, "+15 Mult when 0 discards remaining", 0},
    {"Loyalty Card", R::Uncommon, 5, 0, 0, "X4 Mult every 6 hands played", 0},
    {"Misprint", R::Common, 4, 0, 1, "Score +0-23 Mult", 0},
    {"Raised Fist", R::Common, 5, 0, 1, "Adds double the rank of lowest ranked card held in hand to Mult", 0},
    {"Scary Face", R::Common, 4, 0, 1, "Played face cards give +30 Chips when scored", 0},
    {"Abstract PaiPai", R::Common, 4, 0, 1, "+3 Mult for each Joker card", 0},
    {"Fibonacci", R::Common, 5, 0, 1, "Score +8 Mult if played card is a Fibonacci number", 0},
    {"Delayed Gratification", R::Common, 4, 5, 1, "Earn $2 per discard if no discards are used by end of the round", 0},
    {"Hack", R::Uncommon, 6, 5, 1, "Retrigger each played 2, 3, 4, or 5", 0},
    {"Gros Michel", R::Common, 5, 0, 0, "+15 Mult 1 in 6 chance this is destroyed at the end of round.", 0},
    {"Even Steven", R::Common, 5, 0, 1, "Score +4 Mult if played card is even", 0},
    {"Odd Todd", R::Common, 4, 1, 1, "Played cards with odd rank give +31 Chips when scored (A, 9, 7, 5, 3)", 0},
    {"Scholar", R::Common, 4, 1, 1, "Played Aces give +20 Chips and +4 Mult when scored", 0},
    {"Business Card", R::Common, 4, 5, 1, "Played face cards have a 1 in 2 chance to give $2 when scored", 0},
    {"Supernova", R::Common, 5, 0, 0, "Adds the number of times poker hand has been played this run to Mult", 0},
    {"Blackboard", R::Uncommon, 6, 0, 0, "X3 Mult if all cards held in hand are Spades or Clubs", 0},
    {"Runner", R::Common, 5, 1, 0, "Gains +15 Chips if played hand contains a Straight", 0},
    {"Ice Cream", R::Common, 5, 1, 0, "+100 Chips -5 Chips for every hand played\t", 100},
    {"Blue PaiPai", R::Common, 5, 1, 0, "+2 Chips for each remaining card in deck", 0},
    {"Hiker", R::Uncommon, 5, 1, 0, "Every played card permanently gains +5 Chips when scored", 0},
    {"Green PaiPai", R::Common, 4, 0, 0, "+1 Mult per hand played -1 Mult per discard", 0},
    {"Cavendish", R::Common, 4, 0, 0, "1 in 1000 chance this card is destroyed at the end of round", 0},
    {"Square PaiPai", R::Common, 4, 0, 0, "This Joker gains +4 Chips if played hand has exactly 4 cards", 0},
    {"Baron", R::Rare, 4, 0, 2, "Each King held in hand gives X1.5 Mult", 0},
    {"Hologram", R::Uncommon, 7, 0, 0,
     "This Joker gains X0.25 Mult every time a playing card is added to your deck", 0},
    {"Erosion", R::Uncommon, 6, 0, 0, "+4 Mult for each card below [the deck's starting size] in your full deck", 0},
    {"Stone PaiPai", R::Uncommon, 6, 1, 0, "Gives +25 Chips for each Stone Card in your full deck", 0},
    {"Bull", R::Uncommon, 6, 1, 0, "+2 Chips for each $1 you have", 0},
    {"Flash Card", R::Uncommon, 5, 0, 0, "This Joker gains +2 Mult per reroll in the shop", 0},
};

// An Ace is not a face card here. Scary Face and Business Card share this test.
bool IsFace(const NormalCard& c) { return c.rank == Rank::Jack || c.rank == Rank::Queen || c.rank == Rank::King; }

// A Straight Flush counts as a Straight for the jokers that use this. Without a current run the
// answer is false.
bool IsStraightHand(const RunInfo* run) {
    return run && (run->type == RunType::Straight || run->type == RunType::StraightFlush);
}
// Compares one exact type, since a run has a single type: a Two Pair hand does not pass a test for
// Pair. Jokers that accept several hands test each of them. A null run gives false.
bool Is(const RunInfo* run, RunType t) { return run && run->type == t; }

// None means the card earns nothing, which lets the caller skip both the bonus and its pop-up.
enum class Bonus { None, Chips, Mult };
struct PerCard {
    Bonus kind;
    std::int64_t amount;
};

// The per-played-card jokers: what one played card earns. Scholar and Business Card are handled apart.
bool IsPerCardJoker(const std::string& name) {
    // Being listed here sends a joker down the per-card path, which returns before the final "not
    // implemented" warning. A name added here without a case in PerCardBonus or a branch of its
    // own would pay nothing and leave no trace in the log.
    static const std::set<std::string> NAMES = {"Greedy PaiPai", "Lusty PaiPai", "Wrathful PaiPai", "Gluttonous PaiPai",
                                                "Scary Face",    "Fibonacci",    "Hack",            "Even Steven",
                                                "Odd Todd",      "Scholar",      "Business Card"};
    return NAMES.count(name) != 0;
}

// Pure lookup with no side effects: the caller applies the bonus. `r` is the enumeration value and
// `actual` the straight value, in which an Ace ranks high. Each joker tests its own name and
// condition together, so a card that fails the condition falls through to the None at the end.
PerCard PerCardBonus(const std::string& name, const NormalCard& c) {
    const int r = static_cast<int>(c.rank);
    const int actual = c.GetActualRankValue();
    if (name == "Greedy PaiPai" && c.suit == Suit::Diamonds) return {Bonus::Mult, 3};
    if (name == "Lusty PaiPai" && c.suit == Suit::Hearts) return {Bonus::Mult, 3};
    if (name == "Wrathful PaiPai" && c.suit == Suit::Spades) return {Bonus::Mult, 3};
    if (name == "Gluttonous PaiPai" && c.suit == Suit::Clubs) return {Bonus::Mult, 3};
    if (name == "Scary Face" && IsFace(c)) return {Bonus::Chips, 30};
    if (name == "Fibonacci" && (c.rank == Rank::Ace || r == 2 || r == 3 || r == 5 || r == 8)) return {Bonus::Mult, 8};
    if (name == "Hack" && r >= 2 && r <= 5) return {Bonus::Mult, 4};
    // A card of rank None has the value 14, so without the rank check it would pass as an even
    // card.
    if (name == "Even Steven" && c.rank != Rank::None && actual % 2 == 0) return {Bonus::Mult, 4};
    if (name == "Odd Todd" && c.rank != Rank::None && actual % 2 == 1) return {Bonus::Chips, 31};
    return {Bonus::None, 0};
}

// Effects that act outside the scoring step, or not at all; their turn does nothing.
bool HasNoScoringEffect(const std::string& name) {
    // Naming these jokers keeps the end of the effect chain from logging them as not implemented.
    // The effect sound has already been played by then.
    return name == "Four Fingers" || name == "Mime" || name == "Credit Card" || name == "Delayed Gratification";
}
}  // namespace

JokerFactory::JokerFactory() {
    InitializeJokers();
    engine::Log::Info("Joker Factory amount + " + std::to_string(availableJokers.size()));
}

// Clearing first keeps a second call from doubling the catalogue. It also invalidates pointers
// that GetJoker handed out earlier.
void JokerFactory::InitializeJokers() {
    availableJokers.clear();
    for (const auto& r : CATALOGUE)
        availableJokers.emplace_back(r.name, r.description, r.cost, r.rarity, static_cast<T>(r.type),
                                     static_cast<A>(r.act), r.remaining, 0);
}

// The returned pointer refers to the factory's own template, not to a copy, so it lasts no longer
// than the catalogue entry. Callers must handle null for an unknown name.
const JokerCard* JokerFactory::GetJoker(const std::string& name) const {
    for (const auto& j : availableJokers)
        if (j.name == name) {
            engine::Log::Info("Joker found " + name);
            return &j;
        }
    engine::Log::Warning("Joker not found: " + name);
    return nullptr;
}

// Picks up to `count` different jokers of one rarity, leaving out names the player owns or that
// are already on offer. The result may be shorter than requested, or empty.
std::vector<JokerCard> JokerFactory::GetRandomJokers(const std::vector<JokerCard>& userJokerCards, int count,
                                                     CardRarity rarity,
                                                     const std::vector<JokerCard>& spawnedJokers) const {
    // Exclusion goes by name because owned jokers are copies with counters of their own, so their
    // identity cannot be compared with the templates.
    std::set<std::string> excluded;
    for (const auto& j : userJokerCards) excluded.insert(j.name);
    for (const auto& j : spawnedJokers) excluded.insert(j.name);
    std::vector<const JokerCard*> candidates;
    for (const auto& j : availableJokers)
        if (j.rarity == rarity && !excluded.count(j.name)) candidates.push_back(&j);
    // Lowering the count keeps the copy loop inside the list: with 3 candidates and 5 requested, 3
    // are returned.
    if (static_cast<int>(candidates.size()) < count) {
        engine::Log::Warning("Only " + std::to_string(candidates.size()) + " unique jokers available when " +
                             std::to_string(count) + " were requested");
        count = static_cast<int>(candidates.size());
    }
    // Covers an exhausted rarity as well as a request for zero or fewer, so the same warning
    // appears in both cases.
    if (count <= 0) {
        engine::Log::Warning("No new jokers available to offer");
        return {};
    }
    // Shuffles by giving each candidate a random key and sorting on it; the first `count` entries
    // are then a draw without repeats. The comparison reads the key alone, so equal keys keep
    // catalogue order instead of depending on pointer values.
    std::vector<std::pair<float, const JokerCard*>> keyed;
    for (const JokerCard* j : candidates) keyed.emplace_back(engine::Random::Value(), j);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<JokerCard> out;
    for (int i = 0; i < count; ++i) {
        // Built from the catalogue fields rather than copied whole, so the new joker starts with
        // zero bonuses, active and not destroyed. `remaining` is carried over because Ice Cream
        // needs its starting 100.
        JokerCard copy(keyed[i].second->name, keyed[i].second->description, keyed[i].second->cost,
                       keyed[i].second->rarity, keyed[i].second->type, keyed[i].second->activationType,
                       keyed[i].second->remaining, 0);
        out.push_back(std::move(copy));
    }
    return out;
}

// The three helpers from here on differ in colour and in the total they change: red for
// multiplier, blue for chips, green for money. Per-card effects pass false for `allowDisplay` and
// show the amount on the playing card through ScorePopUp instead.
void JokerFactory::ApplyMultiplierBonus(BalatroGameManager& game, std::int64_t bonus, CardId joker, bool allowDisplay) {
    game.deck.view->JokerPopUp(joker, bonus, engine::Color(1, 0, 0, 1), allowDisplay);
    game.AddMultiplier(bonus);
}

void JokerFactory::AddChips(BalatroGameManager& game, std::int64_t bonus, CardId joker, bool allowDisplay) {
    game.deck.view->JokerPopUp(joker, bonus, engine::Color(0, 0, 1, 1), allowDisplay);
    game.AddChip(bonus);
}

void JokerFactory::AddMoney(BalatroGameManager& game, int bonus, CardId joker, bool allowDisplay) {
    game.deck.view->JokerPopUp(joker, bonus, engine::Color(0, 1, 0, 1), allowDisplay);
    game.AddOrSubtractMoney(bonus);
}

// Multiplies the running multiplier instead of adding to it, so it cannot go through
// ApplyMultiplierBonus, and its result depends on what earlier jokers have added. It acts when
// `handsPlayed` is a multiple of 6; a count of 0 passes the test too.
void JokerFactory::ApplyLoyaltyCardEffect(BalatroGameManager& game, CardId joker) {
    engine::Log::Info("Applying Loyalty Card effect");
    if (game.handsPlayed % 6 != 0) return;
    game.deck.view->JokerPopUp(joker, 4, engine::Color(1, 0, 0, 1), true);
    game.MultiplyTheMultiplier(4);
}

// `played` is taken by value because the routine can suspend between cards, and a reference to the
// caller's list might not outlive that. `game` is a plain pointer and must stay valid until the
// routine ends.
engine::Routine JokerFactory::ApplyJokerEffect(BalatroGameManager* game, CardId jokerId, std::vector<CardId> played) {
    DeckManager& deck = game->deck;
    const Card* jokerCard = deck.table.Get(jokerId);
    if (!jokerCard || !jokerCard->jokerCard()) co_return;
    // A destroyed or inactive joker ends its turn here, before the sound, so it is skipped
    // silently.
    if (jokerCard->jokerCard()->isDestroyed || !jokerCard->jokerCard()->isActive) co_return;
    deck.view->PlaySound("JokerEffect");
    // Copied, since the joker may leave the table while the routine waits, and the self-destroying
    // jokers remove it themselves.
    const std::string name = jokerCard->jokerCard()->name;

    if (IsPerCardJoker(name)) {
        for (CardId pid : played) {
            // Looked up afresh for each card, as the previous pop-up may have suspended the
            // routine and the table can change meanwhile. The card's data is copied below for the
            // same reason.
            const Card* pc = deck.table.Get(pid);
            if (!pc || !pc->normalCard()) continue;
            const NormalCard n = *pc->normalCard();
            // Scholar pays twice for one Ace, 20 chips and then 4 multiplier, which a single
            // PerCard value cannot express. Waiting after each keeps the two pop-ups apart.
            if (name == "Scholar") {
                if (n.rank != Rank::Ace) continue;
                AddChips(*game, 20, jokerId, false);
                co_await deck.view->ScorePopUp(pid, 20, "");
                ApplyMultiplierBonus(*game, 4, jokerId, false);
                co_await deck.view->ScorePopUp(pid, 4, "");
                continue;
            }
            if (name == "Business Card") {
                // The face test comes first, so other cards do not use up a random roll.
                if (!IsFace(n) || engine::Random::Range(0, 2) != 1) continue;
                AddMoney(*game, 2, jokerId, false);
                co_await deck.view->ScorePopUp(pid, 2, "");
                continue;
            }
            const PerCard bonus = PerCardBonus(name, n);
            if (bonus.kind == Bonus::None) continue;
            if (bonus.kind == Bonus::Chips) AddChips(*game, bonus.amount, jokerId, false);
            else ApplyMultiplierBonus(*game, bonus.amount, jokerId, false);
            co_await deck.view->ScorePopUp(pid, bonus.amount, "");
        }
        co_return;
    }

    if (name == "Baron") {
        // Kings held in hand and not played, +2 mult each.
        const std::vector<CardId> hand = deck.playerHands;
        // Walks a copy of the hand, because the real list may change while a pop-up is awaited and
        // that would break the iteration.
        for (CardId hid : hand) {
            const Card* hc = deck.table.Get(hid);
            if (!hc || !hc->normalCard() || hc->normalCard()->rank != Rank::King) continue;
            if (std::find(played.begin(), played.end(), hid) != played.end()) continue;
            ApplyMultiplierBonus(*game, 2, jokerId, false);
            co_await deck.view->ScorePopUp(hid, 2, "");
        }
        co_return;
    }

    if (name == "Gros Michel" || name == "Cavendish") {
        // One value of the range destroys the card: 6 for Gros Michel, 1000 for Cavendish. The
        // roll comes before the bonus, so a Gros Michel that is destroyed pays nothing on that
        // turn.
        const bool destroyed = name == "Gros Michel" ? engine::Random::Range(1, 7) == 6
                                                     : engine::Random::Range(1, 1001) == 1000;
        if (destroyed) {
            engine::Log::Info(name + " destroyed itself");
            // The id leaves the owned list before the card leaves the table, so the list does not
            // name a missing card. After Destroy the routine must end, as `jokerCard` no longer
            // points to a usable card.
            std::erase(deck.playerJokerCards, jokerId);
            deck.table.Destroy(jokerId);
            co_return;
        }
        if (name == "Gros Michel") ApplyMultiplierBonus(*game, 15, jokerId, true);
        co_return;
    }

    // Fetched again through a non-const pointer because some effects below update the joker's
    // counters. Null is not checked a second time: on this path nothing has been awaited since the
    // check at the top. The chain below does not suspend either, so `j` is used without another
    // lookup.
    Card* self = deck.table.Get(jokerId);
    JokerCard& j = *self->jokerCard();
    const RunInfo* run = deck.CurrentRun();
    // Half PaiPai, Hiker and Square PaiPai go by the selection, not by the `played` argument, so
    // the selection must still be in place when their turn comes.
    const int playedCount = static_cast<int>(deck.playerSelectedCards.size());
    const int owned = static_cast<int>(deck.playerJokerCards.size());
    const int undrawn = static_cast<int>(deck.deck.size());
    auto mult = [&](std::int64_t v) { ApplyMultiplierBonus(*game, v, jokerId, true); };
    auto chips = [&](std::int64_t v) { AddChips(*game, v, jokerId, true); };

    if (name == "PaiPai") mult(3);
    else if (name == "Jolly PaiPai") {
        // Pays 8 for each pair in the hand: Pair and Full House hold one, Two Pair holds two and
        // gives 16.
        if (Is(run, RunType::Pair) || Is(run, RunType::FullHouse)) mult(8);
        else if (Is(run, RunType::TwoPair)) mult(16);
    } else if (name == "Zany PaiPai") {
        if (Is(run, RunType::ThreeOfAKind)) mult(12);
    } else if (name == "Mad PaiPai") {
        if (Is(run, RunType::TwoPair)) mult(10);
    } else if (name == "Crazy PaiPai") {
        if (IsStraightHand(run)) mult(12);
    } else if (name == "Droll PaiPai") {
        if (Is(run, RunType::Flush)) mult(10);
    } else if (name == "Sly PaiPai") {
        if (Is(run, RunType::Pair)) chips(50);
    } else if (name == "Wily PaiPai") {
        if (Is(run, RunType::ThreeOfAKind)) chips(100);
    } else if (name == "Clever PaiPai") {
        if (Is(run, RunType::TwoPair)) chips(80);
    } else if (name == "Devious PaiPai") {
        if (IsStraightHand(run)) chips(100);
    } else if (name == "Crafty PaiPai") {
        if (Is(run, RunType::Flush)) chips(80);
    } else if (name == "Half PaiPai") {
        if (playedCount <= 3) mult(20);
    } else if (name == "PaiPai Stencil") {
        mult(std::max(0, deck.maxJokerCard - owned));  // never below zero, even over the slot count
    } else if (name == "Banner") {
        mult(static_cast<std::int64_t>(30) * game->playerDiscard);
    } else if (name == "Mystic Summit") {
        if (game->playerDiscard == 0) mult(15);
    } else if (name == "Loyalty Card") {
        ApplyLoyaltyCardEffect(*game, jokerId);
    } else if (name == "Misprint") {
        mult(engine::Random::Range(0, 24));
    } else if (name == "Raised Fist") {
        // Finds the lowest straight value in the hand, with the Ace high, and adds twice that. A
        // hand of 4, 9 and Ace gives 8. Entries that are not playing cards are passed over, and a
        // hand without playing cards pays nothing.
        const NormalCard* lowest = nullptr;
        for (CardId hid : deck.playerHands)
            if (const Card* hc = deck.table.Get(hid); hc && hc->normalCard())
                if (!lowest || hc->normalCard()->GetActualRankValue() < lowest->GetActualRankValue())
                    lowest = hc->normalCard();
        if (lowest) mult(2 * lowest->GetActualRankValue());
    } else if (name == "Abstract PaiPai") {
        mult(3 * owned);
    } else if (name == "Supernova") {
        // Without a current run this still calls the helper, with a bonus of 0.
        mult(run ? run->timesPlayed : 0);
    } else if (name == "Blackboard") {
        // Starts out true, so an empty hand earns the bonus as well.
        bool all = true;
        for (CardId hid : deck.playerHands)
            if (const Card* hc = deck.table.Get(hid); hc && hc->normalCard())
                all = all && (hc->normalCard()->suit == Suit::Spades || hc->normalCard()->suit == Suit::Clubs);
        if (all) mult(3);
    } else if (name == "Runner") {
        if (IsStraightHand(run)) chips(15);
    } else if (name == "Ice Cream") {
        // The counter starts at 100 and drops by 5 after each payment. The twentieth payment is
        // made at 5 and leaves 0, which fails this test from then on.
        if (j.remaining >= 1) {
            chips(100);
            j.remaining -= 5;
        }
    } else if (name == "Blue PaiPai") {
        chips(2 * undrawn);
    } else if (name == "Hiker") {
        // The gain is added before paying and kept on the joker: a five-card selection pays 25,
        // and a following three-card one pays 40. The saturating add keeps a long run from
        // overflowing the counter.
        j.currentChipBonus = SaturatingMath::Add(j.currentChipBonus, 5 * playedCount);
        chips(j.currentChipBonus);
    } else if (name == "Green PaiPai") {
        const int d = game->playerHands - game->handsPlayed;
        mult(d >= 0 ? d : 1);
    } else if (name == "Square PaiPai") {
        if (playedCount == 4) {
            // Grows by 4 on each turn with exactly four cards selected and pays the new total: 4,
            // then 8, then 12. Other turns leave the counter as it is and pay nothing.
            j.currentChipBonus = SaturatingMath::Add(j.currentChipBonus, 4);
            chips(j.currentChipBonus);
        }
    } else if (name == "Hologram") {
        // A quarter point for each card short of 52: with 40 cards left, 12 * 0.25 gives 3.
        mult(SaturatingMath::Truncate((52 - undrawn) * 0.25));
    } else if (name == "Erosion") {
        if (undrawn <= 52) {
            // Worked out anew each turn rather than accumulated: 48 cards give 4, which pays 16.
            // Above 52 cards the stored value returns to 0 and nothing is paid.
            j.currentMultiplierBonus = 52 - undrawn;
            mult(4 * j.currentMultiplierBonus);
        } else {
            j.currentMultiplierBonus = 0;
        }
    } else if (name == "Stone PaiPai") {
        const auto stones = std::count_if(deck.deck.begin(), deck.deck.end(), [](const NormalCard& c) {
            return c.enhancement == CardEnhancement::Stone_Card;
        });
        chips(25 * static_cast<std::int64_t>(stones));
    } else if (name == "Bull") {
        // Widened to 64 bits before doubling, so a large balance cannot overflow an int. Banner
        // and Flash Card do the same with their counts.
        chips(2 * static_cast<std::int64_t>(game->currentMoney));
    } else if (name == "Flash Card") {
        mult(2 * static_cast<std::int64_t>(game->rerollCount));
    } else if (!HasNoScoringEffect(name)) {
        // Reached when a name has neither a branch nor an entry in HasNoScoringEffect, which is
        // how a new catalogue row without an effect shows up.
        engine::Log::Warning("Effect not implemented for joker: " + name);
    }
}
