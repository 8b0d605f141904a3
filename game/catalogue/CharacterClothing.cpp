/*
 * Fits costume pieces to bodies: each new piece copies the default table, and a lookup scans the
 * piece's own rows for an exact match of body type and slot.
 */
#include "game/catalogue/CharacterClothing.h"

CharacterClothing::CharacterClothing() : clothingSizeSettings(DefaultSizeSettings()) { itemType = ItemType::Costume; }

ClothingSizeSettings CharacterClothing::GetClothingSizeSettings(BodyType bodyType, ClotheType clotheType) const {
    for (const auto& row : clothingSizeSettings)
        if (row.bodyType == bodyType && row.clotheType == clotheType) return row;
    // No match means scale 1, no offset and no turn. With the default table this is the result for
    // Shoes on any body and for Body on MaleTallDark.
    ClothingSizeSettings neutral;
    neutral.bodyType = bodyType;
    neutral.clotheType = clotheType;
    return neutral;
}

const std::vector<ClothingSizeSettings>& CharacterClothing::DefaultSizeSettings() {
    using B = BodyType;
    using C = ClotheType;
    auto row = [](B b, C c, float sx, float sy, float ox, float oy, float rz) {
        return ClothingSizeSettings{b, c, {sx, sy}, {ox, oy}, {0, 0, rz}};
    };
    // Built once, on the first call, and shared by reference. For MaleMedium and Leg it gives
    // scale (1, 0.9) and offset (-2, -10). Only the first five body types and the slots Body,
    // BodyBack, Leg and Head have rows.
    static const std::vector<ClothingSizeSettings> table = {
        row(B::MaleTall, C::Body, 1, 1, 0, 0, 0),          row(B::FemaleTall, C::Body, 1, 1, 0, -4, 0),
        row(B::MaleMedium, C::Body, 1, 0.85f, 0, -13.5f, 0), row(B::FemaleMedium, C::Body, 1, 0.85f, 0, -19.5f, 0),
        row(B::FemaleShort, C::Body, 1, 0.75f, 0, -56, 0),
        row(B::MaleTall, C::BodyBack, 1, 1, 0, 0, 0),          row(B::FemaleTall, C::BodyBack, 1, 1, 0, -4, 0),
        row(B::MaleMedium, C::BodyBack, 1, 0.85f, 0, -13.5f, 0), row(B::FemaleMedium, C::BodyBack, 1, 0.85f, 0, -19.5f, 0),
        row(B::FemaleShort, C::BodyBack, 1, 0.75f, 0, -56, 0),
        row(B::MaleTall, C::Leg, 1, 1, -2, 0, 2),          row(B::FemaleTall, C::Leg, 1, 1, -2, -7, 0),
        row(B::MaleMedium, C::Leg, 1, 0.9f, -2, -10, 0),   row(B::FemaleMedium, C::Leg, 1, 0.9f, -2, -20, 0),
        row(B::FemaleShort, C::Leg, 1, 0.75f, -2, -52, 0),
        row(B::MaleTall, C::Head, 1, 1, 0, 0, 0),          row(B::FemaleTall, C::Head, 1, 1, 0, -3, 0),
        row(B::MaleMedium, C::Head, 0.9f, 0.9f, 0, -25, 0), row(B::FemaleMedium, C::Head, 0.9f, 0.9f, 0, -25, 0),
        row(B::FemaleShort, C::Head, 0.8f, 0.8f, 0, -62, 0),
    };
    return table;
}
