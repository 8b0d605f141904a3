#pragma once
#include <string_view>

// What kind of thing a catalogue item or an owned item is; stored as its integer value.
enum class ItemType : int {
    Character = 0,
    Item = 1,
    GoldenTrash = 2,
    Costume = 3,
    SuikaSkinPack = 4,
    Lightcone = 5,
};

constexpr std::string_view NameOf(ItemType value) {
    switch (value) {
        case ItemType::Character: return "Character";
        case ItemType::Item: return "Item";
        case ItemType::GoldenTrash: return "GoldenTrash";
        case ItemType::Costume: return "Costume";
        case ItemType::SuikaSkinPack: return "SuikaSkinPack";
        case ItemType::Lightcone: return "Lightcone";
    }
    return {};
}
