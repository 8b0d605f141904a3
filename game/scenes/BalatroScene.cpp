/*
 * Builds the card game's scene in code and wires it up; the rules of play are elsewhere. Texts,
 * buttons and panels are created at fixed positions and stored in the fields of one
 * BalatroSceneController, while the card rows go into the zone map of one CardTableView. Five
 * canvases are stacked by number: table 0, open pack 5, card views 10, lose panel 20, poker-hand
 * list 25. The play, cash-out, shop and pack panels exist from the start and are slid in and out,
 * whereas tabs and overlays are switched on and off. The button list and the slide table come last
 * because they need the finished objects.
 */
#include "game/scenes/BalatroScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/BalatroShopManager.h"
#include "game/cards/BossBlindCatalogue.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/BalatroSceneController.h"
#include "game/cards/ui/CardTableView.h"
#include "game/cards/ui/HorizontalCardHolder.h"
#include "game/cards/ui/SellZone.h"
#include "game/cards/ui/VisualCardsHandler.h"
#include "game/core/AssetsManager.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color FELT{0.07f, 0.24f, 0.2f, 1};
const Color BOX{0.1f, 0.12f, 0.2f, 0.94f};
const Color INK{0.96f, 0.96f, 0.98f, 1};
const Color GOLD{1, 0.82f, 0.3f, 1};
const Color BLUE{0.2f, 0.45f, 0.9f, 1};
const Color RED{0.85f, 0.25f, 0.25f, 1};
const Color ORANGE{0.92f, 0.55f, 0.15f, 1};
// The action buttons' faces: the same hues, deep enough for white captions at 4.5:1. Orange stays
// bright and takes dark captions instead.
const Color BLUE_FACE{0.15f, 0.38f, 0.82f, 1};
const Color RED_FACE{0.78f, 0.2f, 0.2f, 1};
const Color GREEN_FACE{0.15f, 0.48f, 0.26f, 1};
const Color ON_ORANGE{0.12f, 0.08f, 0.04f, 1};
const Color SLOT_BACK{0, 0, 0, 0.22f};

// Where the sliding panels show (the model's anchored heights) and the scene's starting requirement.
constexpr float PLAY_SHOWN = 600, CASHOUT_SHOWN = 400, SHOP_SHOWN = 310, PACK_SHOWN = 400;
// The hidden height in the same measure as the shown heights above. A panel's travel is the
// difference of the two: for the cash-out, -800 - 400 = -1200.
constexpr float HIDDEN = -800;
// Out of reach of four one-card hands (at most 16 each), so a first round can always be lost.
constexpr int FIRST_SCORE_REQUIRE = 100;
// Icons stand 44 apart and are 38 wide, so the fifth ends at 4 * 44 + 38 = 214 in a row 400 wide.
constexpr int MONEY_ICONS = 5;

// Makes a holder for one zone of cards. The caller still has to store the result in table->rows,
// under the same zone as is passed here. Without `back` the backdrop is fully transparent, but the
// image object is there all the same.
HorizontalCardHolder* Row(GameObject* parent, const std::string& name, engine::Rect area, CardZone zone, engine::Vector2 cardSize, bool back = true) {
    engine::Image* img = UiBuilder::Panel(parent, name, area, back ? SLOT_BACK : Color(0, 0, 0, 0));
    // The backdrop must not catch taps meant for the cards.
    img->raycastTarget = false;
    auto* row = img->gameObject->AddComponent<HorizontalCardHolder>();
    row->zone = zone;
    row->cardSize = cardSize;
    return row;
}

engine::Text* Caption(GameObject* parent, const std::string& name, engine::Rect area, const std::string& text, float size,
                      TextAnchor align = TextAnchor::MiddleCenter, Color colour = INK) {
    return UiBuilder::Label(parent, name, area, text, size, align, colour);
}

// A labelled figure: a small caption above its value.
engine::Text* Figure(GameObject* parent, const std::string& name, engine::Rect area, const std::string& caption, Color colour) {
    // The caption takes the top 20 units and the value the rest: in a box 86 high the caption
    // starts at 66 and the value fills 2 to 66. The returned text is the value, so callers can
    // store it and rewrite it without touching the caption.
    engine::Image* box = UiBuilder::Panel(parent, name + "Box", area, colour);
    box->raycastTarget = false;
    Caption(box->gameObject, name + "Caption", {0, area.height - 20, area.width, 18}, caption, 14);
    return Caption(box->gameObject, name, {0, 2, area.width, area.height - 22}, "0", 24);
}

// A full-canvas panel that slides; it shows at anchored y 0.
GameObject* SlidingPanel(GameObject* canvas, const std::string& name, float shownAt, bool shown) {
    // Fills its canvas, so children are placed in canvas coordinates as if the panel did not move.
    GameObject* panel = UiBuilder::Fill(canvas, name);
    // A hidden panel starts 1200 units down for the cash-out and the pack, and 1110 for the shop.
    // Both are more than the 960 units the layout is high, so nothing of it shows at the bottom
    // edge.
    engine::RectTransform::Of(panel)->anchoredPosition = {0, shown ? 0 : HIDDEN - shownAt};
    return panel;
}
}  // namespace

void BalatroScene::Build(engine::Scene& scene) {
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = FELT;

    UiBuilder::Popup(scene);
    // One size for the rows, the card views and the discard placeholder, so that a view fits the
    // slot it goes to.
    const engine::Vector2 card{72, 100};

    // ---- The table: rows, figures and the play panel ----
    GameObject* canvas = UiBuilder::Canvas(scene, "BalatroTable", 0);
    // Its fields are filled from here to the end of Build, so nothing that runs inside
    // AddComponent may count on them.
    auto* controller = canvas->AddComponent<BalatroSceneController>();
    controller->mainCamera = camera;
    // Larger than the 540 by 960 layout: it hangs over by 30 at each side and by 20 at top and
    // bottom, so its edges stay out of view.
    engine::Image* stars = UiBuilder::Panel(canvas, "StarBG", {-30, -20, 600, 1000}, Color::White(), ContentSprites::Get("cards/star-background"));
    stars->raycastTarget = false;
    controller->StarBG = stars->gameObject;

    // Rectangles are x, y, width, height with y counted upwards, so this bar covers 900 to 960,
    // the top of the layout.
    GameObject* top = UiBuilder::Panel(canvas, "TopBar", {0, 900, 540, 60}, Color(0, 0, 0, 0.45f))->gameObject;
    Caption(top, "RoundCaption", {8, 30, 70, 24}, "Round", 14);
    controller->RoundTMP = Caption(top, "Round", {8, 4, 70, 28}, "1", 22);
    Caption(top, "AnteCaption", {82, 30, 60, 24}, "Ante", 14);
    controller->AnteTMP = Caption(top, "Ante", {82, 4, 60, 28}, "1", 22);
    controller->MoneyTMP = Caption(top, "Money", {150, 6, 110, 48}, "$0", 30, TextAnchor::MiddleCenter, GOLD);
    engine::Image* ticket = UiBuilder::Panel(top, "TicketIcon", {270, 14, 32, 32}, Color::White(), ContentSprites::Get("minigame-ticket"));
    ticket->raycastTarget = false;
    controller->TicketAmountTmp = Caption(top, "TicketAmount", {306, 6, 50, 48}, "0", 22, TextAnchor::MiddleLeft);
    controller->RunInfoButton = UiBuilder::Button(top, "RunInfoButton", {372, 8, 160, 44}, Color(0.3f, 0.3f, 0.5f, 1), "Poker Hands", 18);

    GameObject* blindTab = UiBuilder::Panel(canvas, "BlindTab", {8, 790, 524, 104}, BOX)->gameObject;
    blindTab->GetComponent<engine::Image>()->raycastTarget = false;
    controller->BlindTab = blindTab;
    controller->BlindImg = UiBuilder::Panel(blindTab, "BlindImg", {8, 12, 80, 80}, Color::White());
    controller->BlindImg->raycastTarget = false;
    controller->BlindNameTMP = Caption(blindTab, "BlindName", {96, 60, 220, 36}, "Small Blind", 24, TextAnchor::MiddleLeft);
    controller->BlindDescriptionTMP = Caption(blindTab, "BlindDescription", {96, 8, 220, 50}, "", 15, TextAnchor::UpperLeft);
    Caption(blindTab, "ScoreRequireCaption", {320, 62, 196, 30}, "Score at least", 15);
    controller->ScoreRequireTmp = Caption(blindTab, "ScoreRequire", {320, 16, 196, 44}, "0", 30, TextAnchor::MiddleCenter, RED);
    // Has the same rectangle as BlindTab. It starts switched off, so the blind is what shows
    // first; the two are meant to take turns.
    GameObject* shopTab = UiBuilder::Panel(canvas, "ShopUITab", {8, 790, 524, 104}, Color(0.35f, 0.18f, 0.05f, 0.94f))->gameObject;
    Caption(shopTab, "ShopTitle", {0, 30, 524, 60}, "Shop", 40, TextAnchor::MiddleCenter, GOLD);
    Caption(shopTab, "ShopHint", {0, 6, 524, 26}, "Tap a card to buy it, then press Next Round", 15);
    shopTab->SetActive(false);
    controller->ShopUITab = shopTab;

    // Widths across the row: the score box ends at 130, the hand texts run from 136 to 296, Chips
    // from 300 to 404, the "X" fills the 16 units after it and Mult ends at 524, the full width.
    // Widening one means moving its neighbours.
    GameObject* figures = UiBuilder::Rect(canvas, "Figures", {8, 700, 524, 86});
    controller->CurrentScoreTmp = Figure(figures, "CurrentScore", {0, 0, 130, 86}, "Round score", Color(0, 0, 0, 0.35f));
    controller->RunInfoTmp = Caption(figures, "RunInfo", {136, 44, 160, 40}, "", 22);
    controller->RunInfoLevelTmp = Caption(figures, "RunInfoLevel", {136, 8, 160, 32}, "", 16, TextAnchor::MiddleCenter, Color(0.7f, 0.85f, 1, 1));
    controller->ScoreTMP = Figure(figures, "Chips", {300, 0, 104, 86}, "Chips", BLUE);
    Caption(figures, "Times", {404, 20, 16, 40}, "X", 22, TextAnchor::MiddleCenter, INK);
    controller->MultiplierTMP = Figure(figures, "Mult", {420, 0, 104, 86}, "Mult", RED);

    // The card views sit on a canvas above the table's; taps reach the cards under them.
    GameObject* viewsCanvas = UiBuilder::Canvas(scene, "CardViews", 10);
    // Parent of the card views, kept apart from the row holders, which stay on the table, pack and
    // sliding panels. That way a card is drawn above whichever panel its row belongs to.
    GameObject* visuals = UiBuilder::Fill(viewsCanvas, "VisualCardsHandler");
    visuals->AddComponent<VisualCardsHandler>();

    auto* table = canvas->AddComponent<CardTableView>();
    table->visualParent = visuals;
    table->cardSize = card;
    controller->table = table;
    // At x 640 it lies past the right edge of the 540-wide layout, so a card sent there ends up
    // out of sight.
    GameObject* discard = UiBuilder::Rect(canvas, "DiscardPlaceHolder", {640, 300, card.x, card.y});
    table->discardPlaceHolder = discard;

    // Jokers and consumables hang on the canvas itself and not on a sliding panel, so they keep
    // their place while play, cash-out and shop change over.
    table->rows[CardZone::Jokers] = Row(canvas, "JokerHolder", {8, 588, 372, 108}, CardZone::Jokers, card);
    table->rows[CardZone::Consumables] = Row(canvas, "ConsumableHolder", {386, 588, 146, 108}, CardZone::Consumables, card);
    Caption(canvas, "JokersCaption", {8, 570, 200, 18}, "Jokers", 14, TextAnchor::MiddleLeft, Color(1, 1, 1, 0.7f));
    Caption(canvas, "ConsumablesCaption", {386, 570, 146, 18}, "Consumables", 14, TextAnchor::MiddleLeft, Color(1, 1, 1, 0.7f));

    // The action bar: what the tapped joker, planet, tarot or pack can do. Buy stands right of the
    // offers, where a tapped offer, enlarged and risen, never covers it.
    GameObject* actions = UiBuilder::Rect(canvas, "Actions", {0, 528, 540, 44});
    // The button's own caption is left empty because the text laid over it, stored as BuyPriceTmp,
    // carries the wording. The sell and cash-out buttons are made the same way.
    controller->BuyButton = UiBuilder::Button(actions, "BuyButton", {360, 0, 140, 42}, GREEN_FACE, "", 18);
    controller->BuyPriceTmp = Caption(controller->BuyButton->gameObject, "BuyPrice", {0, 0, 140, 42}, "Buy", 20);
    controller->sellButton = UiBuilder::Button(actions, "SellButton", {200, 0, 140, 42}, ORANGE, "", 18);
    controller->SellPriceTmp = Caption(controller->sellButton->gameObject, "SellPrice", {0, 0, 140, 42}, "Sell", 20, TextAnchor::MiddleCenter, ON_ORANGE);
    controller->SelectButton = UiBuilder::Button(actions, "SelectButton", {40, 0, 140, 42}, BLUE_FACE, "Select", 20);
    // No card is tapped yet, so all three actions start hidden.
    controller->BuyButton->gameObject->SetActive(false);
    controller->sellButton->gameObject->SetActive(false);
    controller->SelectButton->gameObject->SetActive(false);

    // The one sliding panel that starts in view; the other three are built with `shown` false.
    GameObject* play = SlidingPanel(canvas, "PlayUI", PLAY_SHOWN, true);
    // No backdrop for the played cards; the hand below keeps its own.
    table->rows[CardZone::PlayArea] = Row(play, "PlayArea", {60, 400, 420, 120}, CardZone::PlayArea, card, false);
    // Seven cards of 72 side by side take 504 of the 520 units; an eighth no longer fits without
    // overlap.
    table->rows[CardZone::Hand] = Row(play, "PlayerHand", {10, 236, 520, 150}, CardZone::Hand, card);
    controller->ScoreForCardTMP = Caption(play, "ScoreForCard", {60, 372, 420, 26}, "", 18, TextAnchor::MiddleCenter, GOLD);
    controller->PlayButton = UiBuilder::Button(play, "PlayButton", {14, 150, 180, 70}, BLUE_FACE, "Play Hand", 24);
    controller->DiscardButton = UiBuilder::Button(play, "DiscardButton", {346, 150, 180, 70}, RED_FACE, "Discard", 24);
    Caption(play, "HandsCaption", {200, 196, 66, 20}, "Hands", 14);
    // The "4" here, like the "52/52" of the deck, is just the first text of the label and sets
    // nothing in the game.
    controller->PlayerHandTMP = Caption(play, "PlayerHand", {200, 152, 66, 44}, "4", 28, TextAnchor::MiddleCenter, Color(0.5f, 0.75f, 1, 1));
    Caption(play, "DiscardsCaption", {274, 196, 66, 20}, "Discards", 14);
    controller->PlayerDiscardTMP = Caption(play, "PlayerDiscard", {274, 152, 66, 44}, "4", 28, TextAnchor::MiddleCenter, Color(1, 0.55f, 0.5f, 1));
    // Its raycast target is not switched off as it is for the decorative panels, since a dragged
    // joker has to find it.
    engine::Image* sell = UiBuilder::Panel(play, "SellZone", {14, 40, 250, 90}, Color(0.5f, 0.2f, 0.1f, 0.6f));
    sell->gameObject->AddComponent<SellZone>();
    Caption(sell->gameObject, "SellZoneText", {0, 0, 250, 90}, "Drop a joker here to sell it", 16);
    Caption(play, "DeckCaption", {400, 96, 126, 24}, "Deck", 15);
    controller->DeckCountTMP = Caption(play, "DeckCount", {400, 50, 126, 44}, "52/52", 26);

    // ---- Cash-out ----
    GameObject* cashout = SlidingPanel(canvas, "CashoutUI", CASHOUT_SHOWN, false);
    GameObject* cashBox = UiBuilder::Panel(cashout, "CashoutBox", {40, 180, 460, 390}, BOX)->gameObject;
    controller->CashOutButton = UiBuilder::Button(cashBox, "CashOutButton", {30, 300, 400, 70}, ORANGE, "", 24);
    controller->CashoutMoneyTMP = Caption(controller->CashOutButton->gameObject, "CashoutMoney", {0, 0, 400, 70}, "", 28, TextAnchor::MiddleCenter, ON_ORANGE);
    controller->CashoutblindImg = UiBuilder::Panel(cashBox, "CashoutBlindImg", {30, 200, 80, 80}, Color::White());
    controller->CashOutTitleTMP = Caption(cashBox, "CashOutTitle", {120, 240, 200, 40}, "", 24, TextAnchor::MiddleLeft);
    Caption(cashBox, "CashOutDescriptionCaption", {120, 208, 120, 30}, "Score at least", 15, TextAnchor::MiddleLeft);
    controller->CashOutDescriptionTMP = Caption(cashBox, "CashOutDescription", {244, 208, 90, 30}, "", 18, TextAnchor::MiddleLeft, RED);
    controller->CashoutRoundMoneyTMP = Caption(cashBox, "CashoutRoundMoney", {330, 220, 110, 50}, "", 20, TextAnchor::MiddleRight, GOLD);
    GameObject* rewardRow = UiBuilder::Rect(cashBox, "MoneyReward", {30, 150, 400, 40});
    for (int i = 0; i < MONEY_ICONS; ++i) {
        engine::Image* icon = UiBuilder::Panel(rewardRow, "Dollar", {i * 44.0f, 0, 38, 38}, Color::White(), ContentSprites::Get("cards/dollar"));
        // The icons share the name "Dollar", so this list is the way to tell them apart. It runs
        // from left to right: showing the first three entries gives an unbroken row of three.
        controller->MoneyRewardGO.push_back(icon->gameObject);
    }
    Caption(cashBox, "RemainingCaption", {30, 100, 200, 40}, "Remaining hands", 18, TextAnchor::MiddleLeft);
    controller->CashoutRemanningHandTmp = Caption(cashBox, "CashoutRemanningHand", {330, 100, 110, 40}, "", 20, TextAnchor::MiddleRight, GOLD);
    GameObject* bonusRow = UiBuilder::Rect(cashBox, "HandBonus", {30, 50, 400, 40});
    // Filled from left to right like the reward row; the fourth icon ends at 3 * 44 + 38 = 170.
    for (int i = 0; i < 4; ++i) {
        engine::Image* icon = UiBuilder::Panel(bonusRow, "Dollar", {i * 44.0f, 0, 38, 38}, Color::White(), ContentSprites::Get("cards/dollar"));
        controller->HandBonusGO.push_back(icon->gameObject);
    }

    // ---- Shop ----
    GameObject* shop = SlidingPanel(canvas, "ShopUI", SHOP_SHOWN, false);
    GameObject* shopBox = UiBuilder::Panel(shop, "ShopPanel", {8, 40, 524, 480}, Color(0.1f, 0.1f, 0.16f, 0.94f))->gameObject;
    Caption(shopBox, "OffersCaption", {16, 448, 200, 24}, "Offers", 16, TextAnchor::MiddleLeft);
    // Both card rows of the shop end at x 336 and the buttons start at 350, so neither covers the
    // other. The 136 of height leaves 36 above the 100 of a card.
    table->rows[CardZone::Offers] = Row(shopBox, "JokerCardGroup", {16, 310, 320, 136}, CardZone::Offers, card);
    Caption(shopBox, "PacksCaption", {16, 270, 200, 24}, "Booster packs", 16, TextAnchor::MiddleLeft);
    table->rows[CardZone::Packs] = Row(shopBox, "BoosterPackHolder", {16, 130, 320, 136}, CardZone::Packs, card);
    controller->NextRunBtn = UiBuilder::Button(shopBox, "NextRunBtn", {350, 330, 160, 100}, RED_FACE, "Next Round", 22);
    controller->RerollButton = UiBuilder::Button(shopBox, "RerollButton", {350, 150, 160, 100}, GREEN_FACE, "Reroll $5", 22);

    // ---- An open pack (its own canvas, under the card views) ----
    GameObject* packCanvas = UiBuilder::Canvas(scene, "BoosterPackCanvas", 5);
    GameObject* pack = SlidingPanel(packCanvas, "BoosterPackPanel", PACK_SHOWN, false);
    GameObject* packBox = UiBuilder::Panel(pack, "BoosterPackBox", {8, 40, 524, 480}, Color(0.16f, 0.1f, 0.24f, 0.96f))->gameObject;
    GameObject* packUi = UiBuilder::Fill(packBox, "BoosterPackUIPanel");
    controller->ChooseBoosterPackText = Caption(packUi, "ChooseBoosterPackText", {16, 430, 492, 40}, "", 24, TextAnchor::MiddleCenter, GOLD);
    // Switches off just the heading. The two rows below are children of packBox and not of this
    // panel, so they stay active and can hold cards at any time.
    packUi->SetActive(false);
    controller->BoosterPackUIPanel = packUi;
    table->rows[CardZone::PackItems] = Row(packBox, "BoosterPackItemHolder", {16, 290, 492, 136}, CardZone::PackItems, card);
    table->rows[CardZone::PackDeckCards] = Row(packBox, "BoosterPackChildItemHolder", {8, 100, 508, 136}, CardZone::PackDeckCards, card);

    // ---- The lose panel ----
    GameObject* loseCanvas = UiBuilder::Canvas(scene, "LoseCanvas", 20);
    GameObject* lose = UiBuilder::Fill(loseCanvas, "LoosePanel");
    UiBuilder::FillPanel(lose, "Dim", Color(0, 0, 0, 0.7f));
    GameObject* loseBox = UiBuilder::Panel(lose, "LoseBox", {30, 150, 480, 660}, BOX)->gameObject;
    Caption(loseBox, "GameOver", {0, 590, 480, 60}, "Game Over", 40, TextAnchor::MiddleCenter, RED);
    controller->BlindImgLose = UiBuilder::Panel(loseBox, "BlindImgLose", {30, 490, 80, 80}, Color::White());
    Caption(loseBox, "LostTo", {120, 540, 330, 30}, "Lost to", 16, TextAnchor::MiddleLeft);
    controller->BlindNameLoseTMP = Caption(loseBox, "BlindNameLose", {120, 500, 330, 40}, "", 26, TextAnchor::MiddleLeft);
    struct Stat {
        const char* caption;
        // Address of the controller's field, which lets the loop below create the text and store
        // it in one step.
        engine::Text** field;
    };
    const Stat stats[] = {{"Best hand", &controller->BestHandTMP},         {"Most played hand", &controller->MostHandPlayedTMP},
                          {"Cards played", &controller->CardPlayedTMP},    {"Cards discarded", &controller->CardDiscardedTMP},
                          {"Cards purchased", &controller->CardPurchaseTMP}, {"Times rerolled", &controller->TimesRerolledTMP},
                          {"Ante", &controller->AnteCountTMP},              {"Round", &controller->RoundCountTMP}};
    // Rows go down by 38 from 450, so the eighth stands at 450 - 7 * 38 = 184, clear of the ad
    // button, whose top is at 154. A ninth would stand at 146 and run into it.
    float y = 450;
    for (const Stat& s : stats) {
        Caption(loseBox, std::string(s.caption) + "Caption", {30, y, 200, 34}, s.caption, 18, TextAnchor::MiddleLeft);
        *s.field = Caption(loseBox, s.caption, {230, y, 220, 34}, "", 20, TextAnchor::MiddleRight, GOLD);
        y -= 38;
    }
    controller->RetryButton = UiBuilder::Button(loseBox, "RetryButton", {30, 30, 200, 70}, GREEN_FACE, "Retry (1 ticket)", 20);
    controller->ExitButton = UiBuilder::Button(loseBox, "ExitButton", {250, 30, 200, 70}, RED_FACE, "Exit", 24);
    controller->AdButton = UiBuilder::Button(loseBox, "AdButton", {30, 110, 420, 44}, Color(0.3f, 0.3f, 0.5f, 1), "Watch an ad for tickets", 18);
    // Done once the contents are complete; from then on, showing the panel takes a single
    // SetActive on this object.
    lose->SetActive(false);
    controller->LoosePanel = lose;

    // ---- The poker-hand list ----
    GameObject* infoCanvas = UiBuilder::Canvas(scene, "RunInfoCanvas", 25);
    GameObject* info = UiBuilder::Fill(infoCanvas, "RuninfoPanel");
    UiBuilder::FillPanel(info, "Dim", Color(0, 0, 0, 0.7f));
    GameObject* infoBox = UiBuilder::Panel(info, "RunInfoBox", {30, 140, 480, 700}, BOX)->gameObject;
    Caption(infoBox, "RunInfoTitle", {0, 640, 480, 50}, "Poker Hands", 30, TextAnchor::MiddleCenter, GOLD);
    // Left empty here; its rows have to be added by whoever shows the list.
    controller->RunInfoHolder = UiBuilder::Rect(infoBox, "RunInfoHolder", {10, 30, 460, 610});
    controller->CloseRunInfoButton = UiBuilder::Button(infoBox, "CloseRunInfo", {140, 10, 200, 50}, RED_FACE, "Close", 22);
    info->SetActive(false);
    controller->RuninfoPanel = info;

    // Runs after all the panels are built, since a button's field holds nothing usable before its
    // line above. The buttons of the lose panel and the list's Close are not among them. A new
    // button of the table belongs in this list too if it is to be treated like the others.
    for (engine::Button* b : {controller->PlayButton, controller->DiscardButton, controller->RunInfoButton, controller->CashOutButton,
                              controller->NextRunBtn, controller->RerollButton, controller->BuyButton, controller->sellButton,
                              controller->SelectButton})
        table->controls.emplace_back(b->gameObject);

    // Each entry pairs a panel with the shown height it was built with. Use the same constant in
    // both places, as the panel's starting offset was worked out from it.
    controller->slides["PlayUI"] = {play, PLAY_SHOWN};
    controller->slides["CashoutUI"] = {cashout, CASHOUT_SHOWN};
    controller->slides["ShopUI"] = {shop, SHOP_SHOWN};
    // A second key for the same object: both names move the whole shop, although the object called
    // "ShopPanel" is the box inside it.
    controller->slides["ShopPanel"] = {shop, SHOP_SHOWN};
    controller->slides["BoosterPackPanel"] = {pack, PACK_SHOWN};

    // Scene values of the run.
    table->firstScoreRequire = FIRST_SCORE_REQUIRE;
    table->listBoss = BossBlindCatalogue::Load();
#ifndef NDEBUG
    // Removing a card by key is a debugging aid only.
    table->allowDelete = true;
#endif
}
