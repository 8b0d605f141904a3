/*
 * Gives card tests a game without a scene: a deck, a joker list and a game manager, driven by a
 * runtime that moves when a test ticks it. Tests write cards as short codes, put them in the hand,
 * select them, call the game and then let Settle run the timed effects to their end.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/DeckManager.h"
#include "game/cards/JokerFactory.h"
#include "tests/support/LogCapture.h"

namespace cardtest {

inline constexpr float DT = 1.0f / 60.0f;

// "KH" is the King of Hearts, "TS" the Ten of Spades; a list is separated by blanks.
inline NormalCard Parse(const std::string& code) {
    static const std::string RANKS = "A23456789TJQK";
    static const std::string SUITS = "HDCS";
    // The position in each string is the enum value, with ranks counted from 1: K is at 12 and
    // becomes 13, H is at 0. Both characters must occur in the strings.
    return NormalCard(static_cast<Suit>(SUITS.find(code[1])), static_cast<Rank>(RANKS.find(code[0]) + 1));
}

inline std::vector<NormalCard> ParseAll(const std::string& codes) {
    std::vector<NormalCard> cards;
    std::istringstream in(codes);
    for (std::string c; in >> c;) cards.push_back(Parse(c));
    return cards;
}

// A card game with a full round deck and no hand dealt; tests lay out the hand they need.
class CardGameTest : public ::testing::Test {
protected:
    CardGameTest() {
        // Seeded before the deck is made, so random choices repeat from run to run.
        engine::Random::InitState(1234);
        deck.CreateNewDeck(true);
    }

    CardId AddToHand(const NormalCard& card) {
        // A hand card is recorded twice, by its zone on the table and in playerHands; the two must
        // agree.
        const CardId id = deck.table.Spawn(card, CardZone::Hand);
        deck.playerHands.push_back(id);
        return id;
    }
    std::vector<CardId> AddToHand(const std::string& codes) {
        std::vector<CardId> ids;
        for (const auto& c : ParseAll(codes)) ids.push_back(AddToHand(c));
        return ids;
    }
    void Select(const std::vector<CardId>& ids) {
        for (CardId id : ids) deck.AddSelectedCard(id);
    }
    CardId AddJoker(const std::string& name) {
        const JokerCard* row = jokers.GetJoker(name);
        EXPECT_NE(row, nullptr) << name;
        // An unknown name fails the test but still spawns a blank joker, so the lines below have a
        // card to work on.
        const CardId id = deck.table.Spawn(row ? *row : JokerCard(), CardZone::Jokers);
        deck.table.Get(id)->isBought = true;
        deck.playerJokerCards.push_back(id);
        return id;
    }
    void TickSeconds(double seconds) {
        // Rounds up to whole frames; the small subtraction keeps a rounding error from adding one.
        // 0.51 seconds is 30.6 frames and runs 31.
        const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
        for (int i = 0; i < frames; ++i) runtime.Tick(DT);
    }
    void Settle() { TickSeconds(30); }

    engine::Runtime runtime;
    testsupport::LogCapture log;
    DeckManager deck;
    JokerFactory jokers;
    // Holds references to the deck and the jokers, so it is declared after them and destroyed
    // first.
    BalatroGameManager game{deck, jokers};
};

}  // namespace cardtest
