/*
 * Builds the planet catalogue and carries out a planet's effect on the poker-hand table. The chip
 * and mult amounts travel inside the card, so applying one needs no second lookup in the
 * catalogue.
 */
#include "game/cards/PlanetCardFactory.h"

#include "engine/core/Log.h"
#include "game/cards/BalatroGameManager.h"

// The descriptions are plain text: the amounts that count are the last two values of a row, mult
// before chips, so a change to either must be made in both places.
std::vector<PlanetCard> PlanetCardFactory::CreatePlanetCards() {
    std::vector<PlanetCard> planets = {
        {"Pluto", "Level up High Card +1 Mult and +10 Chips", RunType::HighCard, 1, 10},
        {"Mercury", "Level up Pair +1 Mult and +15 Chips", RunType::Pair, 1, 15},
        {"Uranus", "Level up Two Pair +1 Mult and +20 Chips", RunType::TwoPair, 1, 20},
        {"Venus", "Level up Three Of A Kind +2 Mult and +20 Chips", RunType::ThreeOfAKind, 2, 20},
        {"Saturn", "Level up Straight +3 Mult and +30 Chips", RunType::Straight, 3, 30},
        {"Jupiter", "Level up Flush +2 Mult and +15 Chips", RunType::Flush, 2, 15},
        {"Earth", "Level up Full House +2 Mult and +25 Chips", RunType::FullHouse, 2, 25},
        {"Mars", "Level up Four Of A Kind +3 Mult and +30 Chips", RunType::FourOfAKind, 3, 30},
        {"Neptune", "Level up Straight Flush +4 Mult and +40 Chips", RunType::StraightFlush, 4, 40},
    };
    engine::Log::Info("Planet cards created successfully.");
    return planets;
}

// Changes the deck's own row through the pointer, so the raise lasts; a hand without a row is left
// alone. Pluto takes a level 1 High Card to level 2 with 10 more chips and 1 more mult.
void PlanetCardFactory::ApplyPlanet(DeckManager& deck, const PlanetCard& planet) {
    RunInfo* run = deck.FindRun(planet.runType);
    if (!run) return;
    engine::Log::Info(std::string("run ") + ToString(run->type) + " run level " + std::to_string(run->level));
    run->level += 1;
    run->baseScore += planet.chips;
    run->multiplier += planet.multiplier;
    engine::Log::Info(std::string("run ") + ToString(run->type) + " run level " + std::to_string(run->level));
}
