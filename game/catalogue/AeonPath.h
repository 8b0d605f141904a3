/*
 * Pairs eight path values with their names, so that catalogue text such as "Hunt" can be matched
 * to a member by comparing it with NameOf.
 */
#pragma once
#include <string_view>

// A character's or light cone's path.
enum class AeonPath : int {
    Destruction = 0,
    Hunt = 1,
    Harmony = 2,
    Nihility = 3,
    Abundance = 4,
    Preservation = 5,
    Erudition = 6,
    Trash = 7,
};

constexpr std::string_view NameOf(AeonPath value) {
    switch (value) {
        case AeonPath::Destruction: return "Destruction";
        case AeonPath::Hunt: return "Hunt";
        case AeonPath::Harmony: return "Harmony";
        case AeonPath::Nihility: return "Nihility";
        case AeonPath::Abundance: return "Abundance";
        case AeonPath::Preservation: return "Preservation";
        case AeonPath::Erudition: return "Erudition";
        case AeonPath::Trash: return "Trash";
    }
    // Reached by a number outside 0 to 7, which gives an empty name.
    return {};
}
