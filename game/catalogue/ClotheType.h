/*
 * Numbers the ten doll slots and gives their names for parsing.
 */
#pragma once
#include <string_view>

// The doll slot a costume piece occupies.
enum class ClotheType : int {
    Head = 0,
    Face = 1,
    FaceBack = 2,
    Glasses = 3,
    Body = 4,
    BodyBack = 5,
    Leg = 6,
    LegBack = 7,
    Shoes = 8,
    // Data may give a slot as an integer, so renumbering would move existing pieces to another
    // slot; a new slot takes 10 and raises the loader's count from 10 to 11.
    HeadBack = 9,
};

constexpr std::string_view NameOf(ClotheType value) {
    switch (value) {
        case ClotheType::Head: return "Head";
        case ClotheType::Face: return "Face";
        case ClotheType::FaceBack: return "FaceBack";
        case ClotheType::Glasses: return "Glasses";
        case ClotheType::Body: return "Body";
        case ClotheType::BodyBack: return "BodyBack";
        case ClotheType::Leg: return "Leg";
        case ClotheType::LegBack: return "LegBack";
        case ClotheType::Shoes: return "Shoes";
        case ClotheType::HeadBack: return "HeadBack";
    }
    return {};
}
