/*
 * Numbers nine body types and names them; the asset loader walks 0 to 8 through NameOf, so the
 * values must stay without gaps.
 */
#pragma once
#include <string_view>

// The doll's body: picks the skin, face sizes, zoom height and the fitting table's rows.
enum class BodyType : int {
    MaleTall = 0,
    MaleMedium = 1,
    FemaleTall = 2,
    FemaleMedium = 3,
    FemaleShort = 4,
    // The four dark bodies have no rows in CharacterClothing's default fitting table, so pieces
    // with that table fit them through the neutral row.
    MaleTallDark = 5,
    MaleMediumDark = 6,
    FemaleTallDark = 7,
    FemaleMediumDark = 8,
};

constexpr std::string_view NameOf(BodyType value) {
    switch (value) {
        case BodyType::MaleTall: return "MaleTall";
        case BodyType::MaleMedium: return "MaleMedium";
        case BodyType::FemaleTall: return "FemaleTall";
        case BodyType::FemaleMedium: return "FemaleMedium";
        case BodyType::FemaleShort: return "FemaleShort";
        case BodyType::MaleTallDark: return "MaleTallDark";
        case BodyType::MaleMediumDark: return "MaleMediumDark";
        case BodyType::FemaleTallDark: return "FemaleTallDark";
        case BodyType::FemaleMediumDark: return "FemaleMediumDark";
    }
    return {};
}
