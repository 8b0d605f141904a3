/*
 * Searches the catalogue in order for an exact id and, failing that, once more for the fallback
 * character, which it returns with matched left false.
 */
#include "game/profile/ProfileCharacters.h"

#include "game/core/AssetsManager.h"
#include "game/catalogue/Character.h"

ProfileCharacters::Match ProfileCharacters::Find(const std::optional<std::string>& avatarId) {
    Match match;
    if (!AssetsManager::Instance) return match;
    const auto& characters = AssetsManager::Instance->characters;
    if (avatarId) {
        for (const auto& c : characters) {
            if (c->CharacterID == *avatarId) {
                match.character = c;
                match.matched = true;
                return match;
            }
        }
    }
    // Also reached when no id was given, so that case ends in the fallback too.
    for (const auto& c : characters) {
        if (c->itemID == "Stelle") {
            match.character = c;
            break;
        }
    }
    return match;
}
