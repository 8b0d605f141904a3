#include <cmath>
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

// A character's own pieces are drawn unfitted, so its art must put its head and face where the fitting
// table puts a tall-drawn costume head on its body, over a skin whose head sits there too.
TEST_F(DollArt, OwnHeadFaceAndSkinSitWhereTheFittingTablePutsAHeadOnThatBody) {
    BuildScreen();
    Dress("Caelus");  // MaleTall: the neutral row
    const Opaque tallSkin = OpaqueRows(Doll().skinImage), tallFace = OpaqueRows(Doll().face);
    const Opaque costumeHead = OpaqueRows(Piece("com.quillfen.loopline.costume.head.items_52")->sprite);
    ASSERT_GE(tallSkin.top, 0);
    ASSERT_GE(tallFace.top, 0);
    ASSERT_GE(costumeHead.top, 0);

    int checked = 0;
    for (const auto& character : assets->characters) {
        // The dark body types have no rows; their skins keep the shape of the plain ones ("Arlan" wears one).
        if (static_cast<int>(character->bodyType) > static_cast<int>(BodyType::FemaleShort)) continue;
        SCOPED_TRACE(character->itemID);
        Dress(character->itemID);
        const ClothingSizeSettings fit = CharacterClothing().GetClothingSizeSettings(character->bodyType, ClotheType::Head);
        const float h = static_cast<float>(tallSkin.height), pixelsPerUnit = h / CharacterPanelBuilder::DOLL_HEIGHT;
        const auto fitted = [&](float y) { return h / 2 - fit.scaleFactor.y * (h / 2 - y) - fit.offset.y * pixelsPerUnit; };
        EXPECT_NEAR(OpaqueRows(Doll().skinImage).top, fitted(static_cast<float>(tallSkin.top)), 2) << "skin";
        EXPECT_NEAR(OpaqueRows(Doll().head).top, fitted(static_cast<float>(costumeHead.top)), 2) << "own head";
        // The face's middle is where the eyes go.
        EXPECT_NEAR(OpaqueRows(Doll().face).middle(), fitted(tallFace.middle()), 2) << "own face";
        ++checked;
    }
    EXPECT_GE(checked, 10);
}
