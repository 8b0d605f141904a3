/*
 * Picks one of the preference's response lines at random per call.
 */
#include "game/warp/ItemPreference.h"

#include "game/core/Utils.h"

std::string ItemPreference::GetRandomResponse() const { return Utils::GetRandomElement(responseDialogues); }
