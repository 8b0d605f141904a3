#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/cards/CardTypes.h"
#include "game/cards/JokerCard.h"

class BalatroGameManager;

// The catalogue of fifty jokers, fresh copies of its rows for offers, and each joker's turn by its name.
// The effects are the rules; several descriptions shown to the player say otherwise on purpose.
class JokerFactory {
public:
    JokerFactory();

    void InitializeJokers();
    const std::vector<JokerCard>& AvailableJokers() const { return availableJokers; }
    const JokerCard* GetJoker(const std::string& name) const;
    std::vector<JokerCard> GetRandomJokers(const std::vector<JokerCard>& userJokerCards, int count, CardRarity rarity,
                                           const std::vector<JokerCard>& spawnedJokers) const;

    // One owned joker's turn on the played cards; `game` must outlive the routine.
    engine::Routine ApplyJokerEffect(BalatroGameManager* game, CardId joker, std::vector<CardId> playedCards);

    static void ApplyMultiplierBonus(BalatroGameManager& game, std::int64_t bonus, CardId joker, bool allowDisplay);
    static void AddChips(BalatroGameManager& game, std::int64_t bonus, CardId joker, bool allowDisplay);
    static void AddMoney(BalatroGameManager& game, int bonus, CardId joker, bool allowDisplay);
    static void ApplyLoyaltyCardEffect(BalatroGameManager& game, CardId joker);

private:
    std::vector<JokerCard> availableJokers;
};
