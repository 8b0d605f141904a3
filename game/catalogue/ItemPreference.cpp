/*
 * Picks one of a preference's response lines at random.
 */
#include "game/catalogue/ItemPreference.h"

#include "engine/core/Random.h"

std::string ItemPreference::GetRandomResponse() const { return engine::Random::Element(responseDialogues); }
