/*
 * Builds the shop and its product preview on two canvases and connects their widgets to
 * ShopHandler and ShopProductPreviewPanel. BuildShop first takes amounts and prices from a JSON
 * resource, then makes the item tiles from a table that also says which handler fields receive the
 * buttons. Prices are copied into the labels, so the values must be loaded before the table is
 * made. On both canvases the component sits on the canvas itself and the visible part is a child
 * panel that starts hidden, so hiding the panel leaves the component's object active. The tile
 * buttons get no click handler here; the handler receives their pointers.
 */
#include "game/scenes/ShopScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UiBuilder.h"
#include "game/shop/ShopHandler.h"
#include "game/shop/RewardTile.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/CostumeUI.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color TAB_OFF{0.3f, 0.34f, 0.52f, 1};

// Overwrites the handler's built-in numbers with those of the resource. Each way to fail, a
// missing file, broken JSON or a wrong top-level type, leaves the built-in ones in place and logs
// a warning, so the shop can be built in any case. It has to run before the tiles are made.
void ApplyShopValues(ShopHandler* shop) {
    const auto text = engine::Files::ReadResource("values/shop.json");
    if (!text) {
        engine::Log::Warning("No values/shop.json in the content pack; the built-in prices stay");
        return;
    }
    // The last argument turns exceptions off. Broken text then gives a discarded value, for which
    // is_object() is false, so the one check below covers both bad syntax and a top level that is,
    // say, an array.
    const auto values = nlohmann::json::parse(*text, nullptr, false);
    if (!values.is_object()) {
        engine::Log::Warning("values/shop.json is not a JSON object; the built-in prices stay");
        return;
    }
    // Reads into a copy and stores it only if it is usable, so one bad entry does not affect the
    // field or the other keys. A value of -5 leaves the field as it was; 0 is accepted.
    auto read = [&](const char* key, int& field) {
        int value = field;
        if (engine::JsonRead::ReadOrKeep(values, key, value, "values/shop.json") && value >= 0) field = value;
    };
    read("costumesAmount", shop->costumesAmount);
    read("stellarJadeRequired", shop->stellarJadeRequired);
    read("pullsAmount", shop->pullsAmount);
    read("goldenTrashRequiredForTickets", shop->goldenTrashRequiredForTickets);
    read("goldenTrashRequiredForMC", shop->goldenTrashRequiredForMC);
    read("goldenTrashRequiredForTrashSkin", shop->goldenTrashRequiredForTrashSkin);
    read("goldenTrashRequiredForGoldenTrashSkin", shop->goldenTrashRequiredForGoldenTrashSkin);
}

// One shop item: a preview button showing the item's picture and name, and under it the purchase
// button with the price and the currency's icon.
struct ItemTile {
    engine::Button* preview;
    engine::Button* purchase;
};

// Builds one item and returns its two buttons. For an area 320 high, the back panel starts at 70
// and is 250 high; the picture starts at 46 and is 320 - 70 - 56 = 194 high, which leaves 10 above
// it. An area has to be higher than 126 and wider than 100 for the picture and the price to have
// any room.
ItemTile Tile(GameObject* tab, const std::string& name, engine::Rect area, const std::string& title, engine::SpritePtr picture,
              const std::string& currency) {
    GameObject* tile = UiBuilder::Rect(tab, name, area);
    GameObject* back = UiBuilder::Panel(tile, name + "Back", {0, 70, area.width, area.height - 70}, UiBuilder::BUTTON_DARK)->gameObject;
    engine::Image* band = UiBuilder::Panel(back, "NameBand", {0, 0, area.width, 40}, Color(0, 0, 0, 0.6f));
    band->raycastTarget = false;
    UiBuilder::Label(band->gameObject, "Name", {4, 0, area.width - 8, 40}, title, 20);
    // The picture above the name, centred so a kept aspect stays in the middle.
    const engine::Rect pictureArea{10, 46, area.width - 20, area.height - 70 - 56};
    engine::Button* preview = UiBuilder::Button(back, name + "Preview", pictureArea, Color::White(), "", 0);
    auto* rt = engine::RectTransform::Of(preview->gameObject);
    // With the pivot in the middle, the position means the centre, so it is worked out again on
    // the next line. For an area of 508 by 320 that gives x = 10 + 488 / 2 = 254 and y = 46 + 194
    // / 2 = 143. Changing the pivot alone would shift the picture by half its size.
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {pictureArea.x + pictureArea.width / 2, pictureArea.y + pictureArea.height / 2};
    preview->GetComponent<engine::Image>()->sprite = picture;
    preview->GetComponent<engine::Image>()->preserveAspect = true;
    preview->gameObject->AddComponent<UIButton>();
    // Lies across the middle of the picture: with a height of 194 it starts at (194 - 44) / 2 =
    // 75. It takes no raycasts, so the preview button still works under it, and it starts hidden.
    engine::Image* obtained = UiBuilder::Panel(preview->gameObject, "ObtainedText", {0, (pictureArea.height - 44) / 2, pictureArea.width, 44}, UiBuilder::CONFIRM);
    obtained->raycastTarget = false;
    UiBuilder::Label(obtained->gameObject, "Text", {0, 0, pictureArea.width, 44}, "Obtained", 24);
    obtained->gameObject->SetActive(false);

    engine::Button* purchase = UiBuilder::Button(tile, name + "Purchase", {20, 0, area.width - 40, 60}, UiBuilder::GOLD, "", 0);
    purchase->gameObject->AddComponent<UIButton>();
    UiBuilder::Panel(purchase->gameObject, "Currency", {10, 12, 36, 36}, Color::White(), ContentSprites::Get(currency))->raycastTarget = false;
    // The label begins at 50, after the icon, which ends at 46. It stays empty here; BuildShop
    // writes the price.
    UiBuilder::Label(purchase->gameObject, "Price", {50, 0, area.width - 100, 60}, "", 26, TextAnchor::MiddleCenter, UiBuilder::INK);
    return {preview, purchase};
}

// Returns the number's label, which the handler keeps to update. The line is 160 wide, and the
// callers' x values of 10, 176 and 342 leave gaps of 6 and end at 502 inside the bar's 508.
engine::Text* Balance(GameObject* bar, const std::string& name, float x, const std::string& sprite) {
    GameObject* line = UiBuilder::Rect(bar, name + "Line", {x, 8, 160, 44});
    UiBuilder::Panel(line, "Icon", {0, 4, 36, 36}, Color::White(), ContentSprites::Get(sprite))->raycastTarget = false;
    return UiBuilder::Label(line, name, {42, 0, 118, 44}, "0", 24, TextAnchor::MiddleLeft, Color::Black());
}
}  // namespace

ShopProductPreviewPanel* ShopScreens::BuildPreviewPanel(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "ShopProductPreviewPanel", 35);
    auto* preview = canvas->AddComponent<ShopProductPreviewPanel>();
    GameObject* panel = UiBuilder::Fill(canvas, "PreviewPanel");
    UiBuilder::FillPanel(panel, "Dim", Color(0, 0, 0, 0.6f));
    // Room for three rows of four reward tiles: a ten-costume gacha shows every piece at once.
    GameObject* box = UiBuilder::Panel(panel, "Box", {20, 170, 500, 610}, UiBuilder::PAPER)->gameObject;
    preview->previewText = UiBuilder::Label(box, "PreviewText", {20, 480, 460, 110}, "", 24, TextAnchor::MiddleCenter, UiBuilder::INK);
    GameObject* holder = UiBuilder::Rect(box, "ProductsPreviewHolder", {9, 96, 482, 376});
    auto* grid = holder->AddComponent<engine::GridLayoutGroup>();
    // Four columns of 114 with three gaps of 8 take 480 of the holder's 482, and three rows of 120
    // with two gaps take its full 376. That is room for twelve tiles; more would run out of the
    // holder.
    grid->cellSize = {114, 120};
    grid->spacing = {8, 8};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::MiddleCenter;
    preview->productsPreviewHolder = holder;
    preview->emptySprite = ContentSprites::Get("empty-sprite");
    // The one-icon tile spans the holder's height: the grid lays it out as one large cell.
    preview->productPreviewPrefab = [](GameObject* parent) {
        engine::Image* tile = UiBuilder::Panel(parent, "ProductPreview", {0, 0, 114, 120}, Color::White());
        tile->preserveAspect = true;
        tile->raycastTarget = false;
        return tile;
    };
    // The piece fills the top of the tile, its name the bottom (RewardTile cuts and colours it).
    preview->rewardPreviewPrefab = [](GameObject* parent) {
        // Factory for one reward. CostumeUI and RewardTile sit on the same object, and the
        // CostumeUI is what the caller gets back.
        engine::Image* back = UiBuilder::Panel(parent, "RewardPreview", {0, 0, 114, 120}, RewardTile::DARK_BACKING);
        back->raycastTarget = false;
        auto* ui = back->gameObject->AddComponent<CostumeUI>();
        ui->emptySprite = CollectionArt::Get("empty-sprite");
        auto* tile = back->gameObject->AddComponent<RewardTile>();
        tile->costumeUI = ui;
        tile->backing = back;
        // Offsets count from the tile's centre. In a tile 120 high, the picture's middle is at 60
        // + 20 = 80, so it spans 45 to 115 and clears the name, which ends at 42. The two images
        // below use the same values, so the tile and its pictures agree.
        tile->pictureCentre = {0, 20};
        tile->pictureSize = {104, 70};
        // Made before the front image and in the same place, so that the front is drawn over it.
        ui->backImage = UiBuilder::Centered(back->gameObject, "Back", tile->pictureCentre, tile->pictureSize)->AddComponent<engine::Image>();
        ui->frontImage = UiBuilder::Centered(back->gameObject, "Front", tile->pictureCentre, tile->pictureSize)->AddComponent<engine::Image>();
        ui->backImage->raycastTarget = ui->frontImage->raycastTarget = false;
        tile->nameText = UiBuilder::Label(back->gameObject, "PieceName", {3, 2, 108, 40}, "", 16);
        tile->nameText->raycastTarget = false;
        tile->nameText->gameObject->AddComponent<FitTextToBox>()->maxSize = 16;
        return ui;
    };
    UiBuilder::Button(box, "ClosePreviewPanel", {150, 20, 200, 64}, UiBuilder::CANCEL, "Close", 26, [preview] { preview->Close(); })
        ->gameObject->AddComponent<UIButton>();
    preview->previewPanel = panel;
    panel->SetActive(false);
    return preview;
}

ShopHandler* ShopScreens::BuildShop(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "Shop", 25);
    auto* shop = canvas->AddComponent<ShopHandler>();
    // The tile table below copies the prices, so a call after it would change the handler but not
    // the labels.
    ApplyShopValues(shop);
    GameObject* panel = UiBuilder::FillPanel(canvas, "ShopPanel", UiBuilder::NIGHT)->gameObject;
    shop->shopPanel = panel;

    UiBuilder::Label(panel, "Title", {140, 880, 260, 64}, "Shop", 40);
    UiBuilder::Button(panel, "CloseShop", {16, 884, 120, 56}, UiBuilder::CANCEL, "Back", 24, [shop] { shop->CloseShop(); })->gameObject->AddComponent<UIButton>();
    GameObject* bar = UiBuilder::Panel(panel, "Balances", {16, 800, 508, 60}, UiBuilder::PAPER)->gameObject;
    shop->stellarJadeCount = Balance(bar, "StellarJadeCount", 10, "stellar-jade");
    shop->goldenTrashCount = Balance(bar, "GoldenTrashCount", 176, "golden-trash");
    shop->creditAmount = Balance(bar, "CreditAmount", 342, "quill-coin");

    // Both tabs cover the same area, so just one may be active at a time; the function below sees
    // to that.
    GameObject* costumes = UiBuilder::Rect(panel, "CostumesTab", {0, 0, 540, 720});
    GameObject* heroes = UiBuilder::Rect(panel, "PassesTab", {0, 0, 540, 720});
    // The tab row leaves its right third to the tailor's button (TailorScreens).
    engine::Button* costumesTab = UiBuilder::Button(panel, "CostumesTabButton", {16, 728, 164, 60}, UiBuilder::GOLD, "Costumes", 22);
    engine::Button* heroesTab = UiBuilder::Button(panel, "PassesTabButton", {188, 728, 164, 60}, TAB_OFF, "Passes & Heroes", 18);
    // Switches the tabs and their button colours together. It captures the four pointers by value
    // because the listeners keep copies of it after this method has returned; references to these
    // locals would then be dangling. The caption colours follow too, ink on gold and white on the
    // dark tab.
    auto show = [costumes, heroes, costumesTab, heroesTab](bool first) {
        costumes->SetActive(first);
        heroes->SetActive(!first);
        costumesTab->GetComponent<engine::Image>()->color = first ? UiBuilder::GOLD : TAB_OFF;
        heroesTab->GetComponent<engine::Image>()->color = first ? TAB_OFF : UiBuilder::GOLD;
        for (engine::Button* tab : {costumesTab, heroesTab})
            tab->gameObject->GetComponentInChildren<engine::Text>(true)->color = tab == (first ? costumesTab : heroesTab) ? UiBuilder::INK : Color::White();
    };
    costumesTab->onClick.AddListener([show] { show(true); });
    heroesTab->onClick.AddListener([show] { show(false); });

    // One row of the table below. The preview and purchase members point at fields of the handler,
    // so the loop can fill those fields without knowing which item it builds. The price is a plain
    // copy, taken when the table is made.
    struct TileSpec {
        GameObject* tab;
        const char* name;
        engine::Rect area;
        const char* title;
        engine::SpritePtr picture;
        const char* currency;
        engine::Button** preview;
        engine::Button** purchase;
        int price;
    };
    const TileSpec tiles[] = {
        {costumes, "GachaCostume", {16, 380, 508, 320}, "10 random costumes", ContentSprites::Get("pack/costume_pack_nurse"), "stellar-jade",
         &shop->gachaCostumePreviewButton, &shop->gachaCostumePurchaseButton, shop->stellarJadeRequired},
        {costumes, "TrashSkin", {16, 30, 246, 330}, "Trash can skin", ContentSprites::Get("pack/costume_pack_trash"), "golden-trash",
         &shop->trashSkinPreviewButton, &shop->trashSkinPurchaseButton, shop->goldenTrashRequiredForTrashSkin},
        {costumes, "GoldenTrashSkin", {278, 30, 246, 330}, "Golden trash can", ContentSprites::Get("pack/costume_pack_goldentrash"), "golden-trash",
         &shop->goldenTrashSkinPreviewButton, &shop->goldenTrashSkinPurchaseButton, shop->goldenTrashRequiredForGoldenTrashSkin},
        {heroes, "ExchangeTicket", {16, 380, 508, 320}, "Star Rail Special Passes", ContentSprites::Get("ticket"), "golden-trash",
         &shop->exchangeTicketPreviewButton, &shop->exchangeTicketPurchaseButton, shop->goldenTrashRequiredForTickets},
        {heroes, "Caelus", {16, 30, 246, 330}, "Caelus", CollectionArt::Get("character/caelus"), "golden-trash", &shop->caelusPreviewButton,
         &shop->caelusPurchaseButton, shop->goldenTrashRequiredForMC},
        {heroes, "Stelle", {278, 30, 246, 330}, "Stelle", CollectionArt::Get("character/stelle"), "golden-trash", &shop->stellePreviewButton,
         &shop->stellePurchaseButton, shop->goldenTrashRequiredForMC},
    };
    for (const TileSpec& spec : tiles) {
        const ItemTile tile = Tile(spec.tab, spec.name, spec.area, spec.title, spec.picture, spec.currency);
        *spec.preview = tile.preview;
        *spec.purchase = tile.purchase;
        // Overwrites the first Text found under the purchase button. The button must have one, as
        // the result is used without a check. The two hero tiles show the same price, because
        // their rows read the same field.
        tile.purchase->gameObject->GetComponentInChildren<engine::Text>(true)->text = std::to_string(spec.price);
    }

    // Both tabs are active after creation. This call hides the second one and sets the colours to
    // match, so the shop opens on the costumes.
    show(true);
    panel->SetActive(false);
    return shop;
}

// Returns both components to the caller. Without a banner page the shop and the preview are still
// built, but no button opens the shop from here.
ShopScreens::Built ShopScreens::Build(engine::Scene& scene, GameObject* bannerPage) {
    Built built;
    built.shop = BuildShop(scene);
    built.preview = BuildPreviewPanel(scene);
    if (bannerPage)
        UiBuilder::Button(bannerPage, "OpenShop", {10, 170, 120, 66}, Color(0.6f, 0.3f, 0.1f, 1), "Shop", 28, [] {
            // Looks the handler up at the time of the click and captures nothing, so the button
            // does nothing when there is no instance.
            if (ShopHandler::Instance) ShopHandler::Instance->OpenShop();
        })->gameObject->AddComponent<UIButton>();
    return built;
}
