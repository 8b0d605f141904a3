/*
 * Carries the amounts that `PlanetCardFactory::ApplyPlanet` adds to the hand named by `runType`.
 */
#pragma once
#include "game/cards/CardBase.h"
#include "game/cards/CardTypes.h"

// A planet: raises one poker hand by a level.
struct PlanetCard : CardBase {
    PlanetCard() = default;
    PlanetCard(std::string name, std::string description, RunType hand, int multiplier_, int chips_)
        : CardBase(std::move(name), std::move(description)), runType(hand), multiplier(multiplier_), chips(chips_) {
        // Assigned in the body, since a constructor cannot initialise an inherited member in its
        // list.
        cost = 3;
    }
    RunType runType = RunType::HighCard;
    int multiplier = 0;
    int chips = 0;
};
