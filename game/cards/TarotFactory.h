#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/cards/TarotCard.h"

class BalatroGameManager;

// The sixteen tarots and their use: changing selected playing cards, paying money or making cards.
// A change to a playing card also reaches its permanent-deck record, so it lasts beyond the round.
class TarotFactory {
public:
    // Places in the consumable row for cards a tarot makes.
    static constexpr int CONSUMABLE_SLOTS = 2;

    static std::vector<TarotCard> CreateTarotCard();
    // Why the tarot on table card `tarotCard` cannot be used now, or none. A refused tarot is kept.
    static std::optional<std::string> UseRefusal(BalatroGameManager& game, CardId tarotCard);
    // Uses the current tarot during play; refused (and kept) with a popup message when it cannot act.
    static engine::Routine SelectTarotInGame(BalatroGameManager* game);
    // Applies the current tarot to the selected playing cards; false when refused (nothing changed).
    static engine::Task<bool> HandleTarotCardEffect(BalatroGameManager* game);
    static engine::Routine ApplyTarotEffect(BalatroGameManager* game, TarotCard tarot, CardId card);

private:
    static int FreeConsumablePlaces(BalatroGameManager& game, CardId except);
};
