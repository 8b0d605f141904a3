#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <string>

#include "CollectionFixture.h"
#include "engine/core/Files.h"
#include "engine/render/ReadableTexture.h"

namespace {
// The opaque rows of a doll sprite, in pixels from the top of its frame.
struct Opaque {
    int top = -1, bottom = -1, height = 0;
    float middle() const { return (static_cast<float>(top) + static_cast<float>(bottom) + 1) / 2; }
};

Opaque OpaqueRows(const std::string& spriteName) {
    Opaque o;
    auto pixels = engine::ReadableTexture::LoadPNG(
        engine::Files::Join(engine::Files::Join(engine::Files::ContentPath(), "sprites"), spriteName + ".png"));
    if (!pixels) return o;
    o.height = pixels->height();
    for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x)
            if (pixels->GetPixel(x, y).a != 0) {
                if (o.top < 0) o.top = y;
                o.bottom = y;
                break;
            }
    return o;
}
Opaque OpaqueRows(const engine::Image* layer) { return layer && layer->sprite ? OpaqueRows(layer->sprite->name) : Opaque{}; }

class DollArt : public CollectionTest {};
}  // namespace

// A character's own pieces are drawn unfitted, so its art must put its hair and face on the head the
// fitting table gives its body, over a skin whose head sits there too. The hair (or a hat) starts at
// or above the top of that skull and comes down over it; the brows and cheeks lie inside it.
TEST_F(DollArt, OwnHeadFaceAndSkinSitWhereTheFittingTablePutsAHeadOnThatBody) {
    BuildScreen();
    Dress("Caelus");  // MaleTall: the neutral row
    const Opaque tallSkin = OpaqueRows(Doll().skinImage);
    ASSERT_GE(tallSkin.top, 0);
    constexpr float SKULL = 116;  // the skin's head in the tall frame, from its top

    int checked = 0;
    for (const auto& character : assets->characters) {
        // The dark body types have no rows; their skins keep the shape of the plain ones ("Arlan" wears one).
        if (static_cast<int>(character->bodyType) > static_cast<int>(BodyType::FemaleShort)) continue;
        SCOPED_TRACE(character->itemID);
        Dress(character->itemID);
        const ClothingSizeSettings fit = CharacterClothing().GetClothingSizeSettings(character->bodyType, ClotheType::Head);
        const float h = static_cast<float>(tallSkin.height), pixelsPerUnit = h / CharacterPanelBuilder::DOLL_HEIGHT;
        const auto fitted = [&](float y) { return h / 2 - fit.scaleFactor.y * (h / 2 - y) - fit.offset.y * pixelsPerUnit; };
        const float skullTop = fitted(static_cast<float>(tallSkin.top)), skullBottom = fitted(static_cast<float>(tallSkin.top) + SKULL);
        EXPECT_NEAR(OpaqueRows(Doll().skinImage).top, skullTop, 2) << "skin";
        const Opaque head = OpaqueRows(Doll().head), face = OpaqueRows(Doll().face);
        EXPECT_LE(head.top, skullTop + 2) << "own hair starts on the skull";
        EXPECT_GE(head.bottom, skullTop + 30) << "own hair covers the skull";
        EXPECT_GT(face.middle(), skullTop) << "own face";
        EXPECT_LT(face.middle(), skullBottom) << "own face";
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// The generator writes what each character's doll was drawn from; told apart at a glance means no
// two share a palette with a hair shape, nor the whole set of parameters.
TEST_F(DollArt, NoTwoCharactersShareTheirLooks) {
    const auto text = engine::Files::ReadText(engine::Files::Join(engine::Files::ContentPath(), "art/dolls.json"));
    ASSERT_TRUE(text.has_value());
    const auto dolls = nlohmann::json::parse(*text);
    std::map<std::string, std::string> byLook, byPaletteAndHair;
    for (const auto& character : assets->characters) {
        SCOPED_TRACE(character->itemID);
        ASSERT_TRUE(dolls.contains(character->itemID));
        const auto& doll = dolls[character->itemID];
        for (const char* key : {"hair", "headwear", "cut", "legs", "palette"}) EXPECT_TRUE(doll.contains(key)) << key;
        const auto look = byLook.emplace(doll.dump(), character->itemID);
        EXPECT_TRUE(look.second) << "looks like " << look.first->second;
        const auto pair = byPaletteAndHair.emplace(doll["palette"].dump() + doll["hair"].dump(), character->itemID);
        EXPECT_TRUE(pair.second) << "has the palette and hair of " << pair.first->second;
    }
    EXPECT_EQ(byLook.size(), assets->characters.size());
}
