/*
 * Opens the shared reward panel with six costume pieces and measures the tiles it builds. For each
 * piece it works out how large the visible pixels are drawn, how far their mean colour stands off
 * the tile, and whether the name is readable and clear of the picture. The measures come from the
 * sprites and the laid-out boxes, so no golden picture is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/AssetsManager.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/CostumeUI.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/TextAudit.h"

namespace {
// A search by id through the loaded clothes, skipping empty entries; null when the id is unknown,
// which the caller asserts on.
std::shared_ptr<CharacterClothing> Piece(const std::string& id) {
    for (const auto& c : AssetsManager::Instance->allClothes)
        if (c && c->itemID == id) return c;
    return nullptr;
}

// The smallest rectangle around both. For {0, 0, 10, 10} and {5, -5, 10, 10} the corner is (0, -5)
// and the far edges are 15 and 10, which gives {0, -5, 15, 15}.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}
}  // namespace

class RewardTiles : public MainSceneTest {};

// The reward panel that the shop, the slot machine and the referral reward share: small, dark, paired
// and large pieces each fill their tile's picture box, stand out from the tile, and are named under it.
TEST_F(RewardTiles, EachPieceFillsItsTileStandsOutAndIsNamed) {
    const char* ids[] = {
        "com.quillfen.loopline.costume.glasses.items_56",  // Star shades: small and dark
        "com.quillfen.loopline.costume.head.items_52",     // Fox ears, drawn with a back piece
        "com.quillfen.loopline.costume.face.items_54",     // the longest name
        "costume-body-goldentrash",
        "costume-body-butler",
        "costume-leg-butler",
    };
    std::vector<std::shared_ptr<CharacterClothing>> pieces;
    for (const char* id : ids) {
        pieces.push_back(Piece(id));
        ASSERT_TRUE(pieces.back()) << id;
    }
    ShopProductPreviewPanel* panel = ShopProductPreviewPanel::Instance;
    panel->SetupRewards("You've obtained these items!", pieces, 24, false);
    app.Wait(0.1f);

    std::vector<engine::GameObject*> tiles;
    // Inactive children of the holder are passed over, so that the tiles left can be paired with
    // the pieces by index; this relies on the panel keeping the order it was given.
    for (int i = 0; i < panel->productsPreviewHolder->childCount(); ++i)
        if (panel->productsPreviewHolder->GetChild(i)->activeSelf()) tiles.push_back(panel->productsPreviewHolder->GetChild(i));
    ASSERT_EQ(tiles.size(), pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CharacterClothing& piece = *pieces[i];
        SCOPED_TRACE(piece.itemName);
        auto* ui = tiles[i]->GetComponent<CostumeUI>();
        ASSERT_TRUE(ui && ui->frontImage && ui->frontImage->sprite);

        // What of the piece is visible, front and back together, drawn at the size the box allows.
        auto visible = CollectionArt::Visible(piece.sprite);
        ASSERT_TRUE(visible);
        engine::Rect inked = visible->bounds;
        // A single side piece is drawn together with the front, so its pixels count towards the
        // filled size. With none or several, the front is measured alone.
        if (piece.sideClothings.size() == 1)
            if (auto side = CollectionArt::Visible(piece.sideClothings.front()->sprite)) inked = Union(inked, side->bounds);
        const engine::Rect shown = ui->frontImage->sprite->rect;
        const engine::Vector2 box = ui->frontImage->rectTransform()->size();
        ASSERT_TRUE(ui->frontImage->preserveAspect);
        // With the aspect kept, the tighter side sets the scale. A 200 x 100 sprite in a 100 x 100
        // box is drawn at 0.5; visible pixels of 190 x 60 then cover 95 x 30, and the longer side
        // fills 0.95 of the box, just enough to pass. Empty margins in the sprite lower that
        // figure.
        const float scale = std::min(box.x / shown.width, box.y / shown.height);
        const float filled = std::max(inked.width * scale / box.x, inked.height * scale / box.y);
        EXPECT_GE(filled, 0.95f) << "the piece is drawn " << inked.width * scale << " x " << inked.height * scale << " in a box of " << box.x << " x "
                                 << box.y;

        const engine::Color tile = tiles[i]->GetComponent<engine::Image>()->color;
        const engine::Color mean = visible->mean;
        // Measured on the mean colour of the front's visible pixels, so single dark or light spots
        // don't decide it. The name below has to reach 4.5, since text needs more contrast than a
        // picture.
        EXPECT_GE(testsupport::TextAudit::ContrastRatio(mean.r, mean.g, mean.b, tile.r, tile.g, tile.b), 3.0f) << "the piece fades into its tile";

        engine::Text* name = nullptr;
        // Matched on the whole name, so a label that was cut short counts as missing.
        for (engine::Text* t : tiles[i]->GetComponentsInChildren<engine::Text>(false))
            if (t->text == piece.itemName) name = t;
        ASSERT_TRUE(name) << "no name under the piece";
        // Taken together with the next check: the name has to fit its box without being shrunk
        // below the smallest allowed size.
        EXPECT_GE(name->fontSize, FitTextToBox::MIN_SIZE);
        EXPECT_TRUE(FitTextToBox::Fits(*name));
        EXPECT_GE(testsupport::TextAudit::ContrastRatio(name->color.r, name->color.g, name->color.b, tile.r, tile.g, tile.b), 4.5f);
        const engine::Rect nameBox = engine::RectTransform::Of(name->gameObject)->CanvasBounds();
        const engine::Rect pictureBox = ui->frontImage->rectTransform()->CanvasBounds();
        // The y axis points up here, so the top edge of the name is compared with the bottom edge
        // of the picture, with half a unit for rounding. With the picture's bottom at 100, a name
        // whose top is at 100 passes and one at 101 fails.
        EXPECT_LE(nameBox.y + nameBox.height, pictureBox.y + 0.5f) << "the name runs under the picture";
    }
}
