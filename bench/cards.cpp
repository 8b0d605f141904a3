#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/JobOverFloor.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Runtime.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/DeckManager.h"
#include "game/cards/HandEvaluator.h"
#include "game/cards/JokerFactory.h"

// How many of the 2,598,960 five-card hands each row takes, by table order (Straight Flush first).
// Aces count high only, so the wheel is no straight: 36 straight flushes and 9,180 straights.
static constexpr long long EXPECTED_HANDS[9] = {36, 624, 3744, 5112, 9180, 54912, 123552, 1098240, 1303560};

// Copies every 5-card selection of a 52-card deck (2,598,960 hands) into one hand and sums what `each`
// makes of it.
template <typename Each>
static long long EveryFiveCardHand(const std::vector<NormalCard>& deck, Each each) {
    long long sum = 0;
    NormalCard hand[5];
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        hand[0] = deck[a], hand[1] = deck[b], hand[2] = deck[c], hand[3] = deck[d], hand[4] = deck[e];
                        sum += each(hand, e);
                    }
    return sum;
}

// Names every 5-card selection; false (with the reason on the state) when a row's count is wrong, so a
// wrong evaluator cannot bench well.
static bool NameEveryFiveCardHand(const std::vector<NormalCard>& deck, benchmark::State& state) {
    long long counts[9] = {};
    const long long found = EveryFiveCardHand(deck, [&counts](NormalCard(&hand)[5], int) {
        const int type = static_cast<int>(*HandEvaluator::Evaluate(hand, false).type);
        ++counts[type];
        return type;
    });
    benchmark::DoNotOptimize(found);
    for (int t = 0; t < 9; ++t)
        if (counts[t] != EXPECTED_HANDS[t]) {
            state.SkipWithError(("hand row " + std::to_string(t) + " counted " + std::to_string(counts[t]) + ", not " +
                                 std::to_string(EXPECTED_HANDS[t]))
                                    .c_str());
            return false;
        }
    return true;
}

// The floor of the naming: the same loop and copies, with no naming.
static void EnumerateEveryFiveCardHand(const std::vector<NormalCard>& deck) {
    const long long found = EveryFiveCardHand(deck, [](NormalCard(&hand)[5], int e) {
        benchmark::DoNotOptimize(hand);
        return static_cast<int>(hand[e % 5].rank);
    });
    benchmark::DoNotOptimize(found);
}

// Every 5-card selection through the poker-hand conditions.
static void BM_EvaluateEveryFiveCardHand(benchmark::State& state) {
    const auto deck = DeckManager::CreateFullNormalDeck();
    for (auto _ : state)
        if (!NameEveryFiveCardHand(deck, state)) return;
    state.SetItemsProcessed(state.iterations() * 2598960);
}
BENCHMARK(BM_EvaluateEveryFiveCardHand)->Unit(benchmark::kMillisecond);

namespace {
// A played Straight of Hearts with five owned jokers, ready for the Play button.
struct FiveJokerHand {
    DeckManager deck;
    JokerFactory jokers;
    BalatroGameManager game{deck, jokers};

    FiveJokerHand() {
        game.scoreRequire = 1;
        deck.CreateNewDeck(true);
        std::vector<CardId> played;
        for (Rank r : {Rank::Nine, Rank::Ten, Rank::Jack, Rank::Queen, Rank::King})
            played.push_back(deck.table.Spawn(NormalCard(Suit::Hearts, r), CardZone::Hand));
        deck.playerHands = played;
        for (const char* name : {"Crazy PaiPai", "Scary Face", "Hiker", "Fibonacci", "Abstract PaiPai"})
            deck.playerJokerCards.push_back(deck.table.Spawn(*jokers.GetJoker(name), CardZone::Jokers));
        for (CardId id : played) deck.AddSelectedCard(id);
    }
};
}  // namespace

// One played Straight with five jokers, scored to the end on a simulated clock.
static void BM_ScoreHandWithFiveJokers(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime runtime;
    for (auto _ : state) {
        state.PauseTiming();
        FiveJokerHand hand;
        state.ResumeTiming();
        hand.game.PlayHand();
        for (int i = 0; i < 1200 && !hand.deck.allowToSelectDuringGame; ++i) runtime.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(hand.game.currentScore);
    }
}
BENCHMARK(BM_ScoreHandWithFiveJokers)->Unit(benchmark::kMicrosecond);

// The scoring work alone: the same hand with its waits set to nothing and its routine resumed
// directly until the hand is scored, with none of the runtime's frame in between.
static void BM_ScoreHandWorkWithFiveJokers(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime runtime;
    for (auto _ : state) {
        state.PauseTiming();
        FiveJokerHand hand;
        BalatroGameManager& game = hand.game;
        for (float* delay : {&game.layOutDelay, &game.cardScoredDelay, &game.modifierDelay, &game.handCardsDelay, &game.jokerDelay,
                             &game.finalDelay, &game.discardDelay, &game.bossDelay})
            *delay = 0;
        state.ResumeTiming();
        game.PlayHand();
        // A wait resumes on a later frame than it began: only the frame count moves, no frame runs.
        for (int i = 0; i < 1000 && !hand.deck.allowToSelectDuringGame; ++i) {
            ++engine::Time::frameCount;
            engine::Routines::TickUpdate();
        }
        state.PauseTiming();
        if (!hand.deck.allowToSelectDuringGame || game.currentScore <= 0) {
            state.SkipWithError("the hand did not finish scoring");
            break;
        }
        benchmark::DoNotOptimize(game.currentScore);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScoreHandWorkWithFiveJokers)->Unit(benchmark::kMicrosecond);

static void BM_EnumerateEveryFiveCardHandFloor(benchmark::State& state) {
    const auto deck = DeckManager::CreateFullNormalDeck();
    for (auto _ : state) EnumerateEveryFiveCardHand(deck);
    state.SetItemsProcessed(state.iterations() * 2598960);
}
BENCHMARK(BM_EnumerateEveryFiveCardHandFloor)->Unit(benchmark::kMillisecond);

// The naming against its floor, taken in turns so both see the same machine: the medians and their
// ratio beside the goal of 10.
static void BM_HandNamingOverEnumeration(benchmark::State& state) {
    const auto deck = DeckManager::CreateFullNormalDeck();
    using Clock = JobOverFloor::Clock;
    JobOverFloor times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!NameEveryFiveCardHand(deck, state)) return;
        const auto t1 = Clock::now();
        EnumerateEveryFiveCardHand(deck);
        const auto t2 = Clock::now();
        times.Add(t1 - t0, t2 - t1);
    }
    times.Report(state, "hand naming", "naming_ms", "floor_ms", 10);
}
BENCHMARK(BM_HandNamingOverEnumeration)->Unit(benchmark::kMillisecond)->Iterations(15);
