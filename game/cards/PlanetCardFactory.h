#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "game/cards/PlanetCard.h"

class BalatroGameManager;
class DeckManager;

// The nine planets, one per poker hand, and what applying one does to the hand table.
class PlanetCardFactory {
public:
    static std::vector<PlanetCard> CreatePlanetCards();
    // Level, chips and mult of the planet's hand go up; no level cap applies here.
    static void ApplyPlanet(DeckManager& deck, const PlanetCard& planet);
};
