#pragma once
#include <memory>
#include <optional>
#include <string>

struct Character;

// Matches a profile character to the catalogue by its profile id.
class ProfileCharacters {
public:
    struct Match {
        std::shared_ptr<Character> character;
        // False when the catalogue lacks the id and the fallback character stands in.
        bool matched = false;
    };
    // The first catalogue character whose CharacterID equals the id exactly, else the "Stelle" character
    // (null when that is missing too, or before the catalogue is there).
    static Match Find(const std::optional<std::string>& avatarId);
};
