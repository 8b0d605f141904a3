#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/DeckManager.h"
#include "game/cards/HandEvaluator.h"
#include "game/cards/JokerFactory.h"

// Every 5-card selection of a 52-card deck (2,598,960 hands) through the poker-hand conditions.
static void BM_EvaluateEveryFiveCardHand(benchmark::State& state) {
    const auto deck = DeckManager::CreateFullNormalDeck();
    for (auto _ : state) {
        long long found = 0;
        NormalCard hand[5];
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c)
                    for (int d = c + 1; d < 52; ++d)
                        for (int e = d + 1; e < 52; ++e) {
                            hand[0] = deck[a], hand[1] = deck[b], hand[2] = deck[c], hand[3] = deck[d], hand[4] = deck[e];
                            found += static_cast<int>(*HandEvaluator::Evaluate(hand, false).type);
                        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 2598960);
}
BENCHMARK(BM_EvaluateEveryFiveCardHand)->Unit(benchmark::kMillisecond);

// One played Straight with five jokers, scored to the end on a simulated clock.
static void BM_ScoreHandWithFiveJokers(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Runtime runtime;
    for (auto _ : state) {
        state.PauseTiming();
        DeckManager deck;
        JokerFactory jokers;
        BalatroGameManager game(deck, jokers);
        game.scoreRequire = 1;
        deck.CreateNewDeck(true);
        std::vector<CardId> played;
        for (Rank r : {Rank::Nine, Rank::Ten, Rank::Jack, Rank::Queen, Rank::King})
            played.push_back(deck.table.Spawn(NormalCard(Suit::Hearts, r), CardZone::Hand));
        deck.playerHands = played;
        for (const char* name : {"Crazy PaiPai", "Scary Face", "Hiker", "Fibonacci", "Abstract PaiPai"}) {
            const CardId id = deck.table.Spawn(*jokers.GetJoker(name), CardZone::Jokers);
            deck.playerJokerCards.push_back(id);
        }
        for (CardId id : played) deck.AddSelectedCard(id);
        state.ResumeTiming();
        game.PlayHand();
        for (int i = 0; i < 1200 && !deck.allowToSelectDuringGame; ++i) runtime.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(game.currentScore);
    }
}
BENCHMARK(BM_ScoreHandWithFiveJokers)->Unit(benchmark::kMicrosecond);

// The floor of the hand enumeration: the same loop and copies, with no naming.
static void BM_EnumerateEveryFiveCardHandFloor(benchmark::State& state) {
    const auto deck = DeckManager::CreateFullNormalDeck();
    for (auto _ : state) {
        long long found = 0;
        NormalCard hand[5];
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c)
                    for (int d = c + 1; d < 52; ++d)
                        for (int e = d + 1; e < 52; ++e) {
                            hand[0] = deck[a], hand[1] = deck[b], hand[2] = deck[c], hand[3] = deck[d], hand[4] = deck[e];
                            benchmark::DoNotOptimize(hand);
                            found += static_cast<int>(hand[e % 5].rank);
                        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 2598960);
}
BENCHMARK(BM_EnumerateEveryFiveCardHandFloor)->Unit(benchmark::kMillisecond);
