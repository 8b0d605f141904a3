/*
 * Assembles the fruit-dropping minigame in code: the physical box and hand, the managers, then the
 * HUD, pause, skin shop and results canvases. Build reads the JSON once and passes either the
 * whole object or its "suika" section down to the builders, which fall back to built-in defaults.
 * The world comes first because the thrower needs its drop point and hand, and the managers come
 * before the canvases because the button callbacks capture the game manager. In return, the canvas
 * builders store their panels and texts in that manager, which is how it reaches the interface.
 */
#include "game/scenes/SuikaScene.h"

#include <string>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/arcade/fruit/AimLine.h"
#include "game/arcade/fruit/DailyRewardButton.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/FruitSkinButton.h"
#include "game/arcade/fruit/MoveCirlceWorld.h"
#include "game/arcade/fruit/PlayerHandHelper.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/SuikaGameOverPanel.h"
#include "game/arcade/fruit/SuikaGameOverTrigger.h"
#include "game/arcade/fruit/SuikaPlayerController.h"
#include "game/arcade/fruit/SuikaPlayerInput.h"
#include "game/arcade/fruit/SuikaScreenshotController.h"
#include "game/arcade/fruit/SuikaSkinShop.h"
#include "game/arcade/fruit/ThrowFruitController.h"
#include "game/core/AssetsManager.h"
#include "game/core/ui/UIButton.h"
#include "game/core/SceneLoader.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color SKY{0.99f, 0.93f, 0.8f, 1};
const Color WOOD{0.62f, 0.42f, 0.26f, 1};
const Color BOX_INSIDE{1, 0.98f, 0.92f, 1};
const Color INK{0.27f, 0.18f, 0.12f, 1};
const Color CREAM{1, 0.97f, 0.9f, 1};
// Green, red and blue buttons are deep enough for white captions at 4.5:1; orange stays light and
// takes the box's ink instead.
const Color ORANGE{0.96f, 0.6f, 0.25f, 1};
const Color GREEN{0.18f, 0.5f, 0.26f, 1};
const Color RED{0.75f, 0.25f, 0.22f, 1};
const Color SHARE_BLUE{0.15f, 0.45f, 0.72f, 1};
const Color DIM{0, 0, 0, 0.6f};

// The box in world units: inside from x -2 to 2, the floor's top at -3.3, the walls' tops at 2.3.
constexpr float INNER_HALF_WIDTH = 2.0f;
// The walls, floor, lose zone, aim line and hand limits are all derived from these constants, so
// moving an edge here moves the drawing and the physics together.
constexpr float FLOOR_TOP = -3.3f;
constexpr float WALL_TOP = 2.3f;
constexpr float WALL = 0.15f;
// Lies 0.7 below the walls' tops, so a pile crosses the line before it can spill over the sides.
constexpr float LOSE_LINE = 1.6f;
// Above the walls' tops by 0.6, so the hand can travel sideways without meeting them.
constexpr float HAND_Y = 2.9f;

// Makes one coloured rectangle, centred at a position local to the parent. A solid block gets a
// collider of the same size as its sprite, so what is drawn is also what fruits hit; the others
// are only decoration.
GameObject* Block(GameObject* parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size, Color color, int order, bool solid) {
    auto* go = parent->CreateChild(name);
    go->transform()->localPosition = {centre.x, centre.y, 0};
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = UiBuilder::WorldBlock("suika/" + name, size.x, size.y, color);
    sprite->sortingOrder = order;
    if (solid) go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
}

// Carries the objects that are created before the managers but needed by them: Build hands
// dropPoint and hand to the thrower.
struct World {
    engine::Camera* capture = nullptr;
    engine::Transform* dropPoint = nullptr;
    SuikaPlayerController* hand = nullptr;
};

// Takes the "suika" section, not the whole file. It needs no manager, which lets it run first.
World BuildWorld(engine::Scene& scene, const nlohmann::json& values) {
    World w;
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = SKY;

    GameObject* box = scene.CreateGameObject("Box");
    const float height = WALL_TOP - FLOOR_TOP;
    // The inside is 5.6 high and centred at y -0.5. Order -5 keeps it behind the lose line at -4,
    // the aim line at -3 and the wood at 0, and it has no collider, so fruits can occupy it.
    Block(box, "inside", {0, (WALL_TOP + FLOOR_TOP) / 2}, {INNER_HALF_WIDTH * 2, height}, BOX_INSIDE, -5, false);
    // The centre sits half the 0.3 thickness below FLOOR_TOP, at -3.45, so the upper face lands
    // exactly on -3.3. The width of 4.3 reaches under both walls and leaves no gap in the corners.
    Block(box, "floor", {0, FLOOR_TOP - 0.15f}, {INNER_HALF_WIDTH * 2 + WALL * 2, 0.3f}, WOOD, 0, true);
    // Shifted outwards by half its thickness, to x -2.075, so that the inner face is at -2 and the
    // inside keeps its full width.
    Block(box, "wall-left", {-INNER_HALF_WIDTH - WALL / 2, (WALL_TOP + FLOOR_TOP) / 2}, {WALL, height}, WOOD, 0, true);
    Block(box, "wall-right", {INNER_HALF_WIDTH + WALL / 2, (WALL_TOP + FLOOR_TOP) / 2}, {WALL, height}, WOOD, 0, true);
    // Purely visual; losing is detected by the separate zone below.
    Block(box, "top-line", {0, LOSE_LINE}, {INNER_HALF_WIDTH * 2, 0.1f}, Color(0.9f, 0.3f, 0.3f, 0.8f), -4, false);

    GameObject* zone = box->CreateChild("LoseZone");
    // Centred at y 2.1 with a height of 1, the zone spans 1.6 to 2.6, so its lower edge matches
    // the drawn line. Change the offset together with the height, as the offset is half of it.
    zone->transform()->localPosition = {0, LOSE_LINE + 0.5f, 0};
    auto* zoneShape = zone->AddComponent<engine::BoxCollider2D>();
    zoneShape->SetSize({INNER_HALF_WIDTH * 2, 1.0f});
    // A trigger reports overlaps without pushing back, so dropped fruits can fall through the zone
    // into the box.
    zoneShape->SetTrigger(true);
    zone->AddComponent<SuikaGameOverTrigger>();

    GameObject* captureObject = scene.CreateGameObject("CaptureCamera");
    // The box's middle is at y -0.5; the extra 0.05 lowers the view to -0.55.
    captureObject->transform()->localPosition = {0, (WALL_TOP + FLOOR_TOP) / 2 - 0.05f, 0};
    w.capture = captureObject->AddComponent<engine::Camera>();
    w.capture->orthographicSize = 2.75f;
    w.capture->backgroundColor = SKY;
    w.capture->SetEnabled(false);  // drawn only when the results panel asks
    auto* shots = captureObject->AddComponent<SuikaScreenshotController>();
    shots->captureCamera = w.capture;

    GameObject* star = scene.CreateGameObject("CirclingStar");
    star->transform()->localPosition = {2.45f, 2.75f, 0};
    star->transform()->localScale = {0.35f, 0.35f, 1};
    auto* starSprite = star->AddComponent<engine::SpriteRenderer>();
    starSprite->sprite = ContentSprites::Get("star");
    // The lowest order in the world, so the star passes behind the box if the two overlap.
    starSprite->sortingOrder = -6;
    auto* circling = star->AddComponent<MoveCirlceWorld>();
    circling->speed = 1.5f;
    circling->radius = 0.08f;

    GameObject* handObject = scene.CreateGameObject("Hand");
    handObject->transform()->localPosition = {0, HAND_Y, 0};
    // Left at the hand's own origin and parented to it, so the drop point follows each move of the
    // hand.
    GameObject* drop = handObject->CreateChild("DropPoint");
    w.dropPoint = drop->transform();
    GameObject* aim = handObject->CreateChild("AimLine");
    // Half the way from the hand down to the floor: (-3.3 - 2.9) / 2 = -3.1. With a length of 6.2,
    // the line runs from the hand to the floor's top.
    aim->transform()->localPosition = {0, (FLOOR_TOP - HAND_Y) / 2, 0};
    auto* aimSprite = aim->AddComponent<engine::SpriteRenderer>();
    // The block itself is white, so the tint set next alone decides the colour and the
    // transparency.
    aimSprite->sprite = UiBuilder::WorldBlock("suika/aim", 0.1f, HAND_Y - FLOOR_TOP, Color(1, 1, 1, 1));
    aimSprite->color = Color(0.55f, 0.45f, 0.35f, 0.35f);
    aimSprite->sortingOrder = -3;
    aim->AddComponent<AimLine>();
    w.hand = handObject->AddComponent<SuikaPlayerController>();
    w.hand->moveSpeed = SuikaScene::Value(values, "moveSpeed", 3.5f);
    // The rectangle is x, y, width, height, here {-2, -3.3, 4, 5.6}, which is the inside of the
    // box and must keep following the wall constants.
    w.hand->boundaries = {-INNER_HALF_WIDTH, FLOOR_TOP, INNER_HALF_WIDTH * 2, WALL_TOP - FLOOR_TOP};
    w.hand->fruitThrowTransform = w.dropPoint;
    return w;
}

// Makes a titled box and returns its value text, which starts empty. The layout hangs from the
// area's height: at 86 the value takes 6 to 58 and the title 60 to 82. Pass null as holder when
// the box itself is not needed.
engine::Text* Bubble(GameObject* parent, const std::string& name, engine::Rect area, const std::string& title, GameObject** holder) {
    engine::Image* bubble = UiBuilder::Panel(parent, name, area, CREAM);
    UiBuilder::Label(bubble->gameObject, "Title", {0, area.height - 26, area.width, 22}, title, 16, TextAnchor::MiddleCenter, INK);
    if (holder) *holder = bubble->gameObject;
    return UiBuilder::Label(bubble->gameObject, "Value", {0, 6, area.width, area.height - 34}, "", 30, TextAnchor::MiddleCenter, INK);
}

// No click action is registered, because these buttons are read through the returned UIButton,
// which SuikaPlayerInput keeps.
UIButton* HoldButton(GameObject* parent, const std::string& name, engine::Rect area, const std::string& caption, Color color) {
    engine::Button* button = UiBuilder::Button(parent, name, area, color, caption, 22);
    return button->gameObject->AddComponent<UIButton>();
}

// The canvas stays active and is hidden through its CanvasGroup, which the manager receives as
// pausePanel. The three buttons call the manager directly, so gm must outlive them.
GameObject* BuildPause(engine::Scene& scene, SuikaGameManager* gm) {
    GameObject* canvas = UiBuilder::Canvas(scene, "SuikaPause", 20);
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    // Transparency alone would leave an invisible full-screen panel that still takes presses meant
    // for the HUD.
    group->interactable = group->blocksRaycasts = false;
    UiBuilder::FillPanel(canvas, "Dim", DIM);
    GameObject* box = UiBuilder::Panel(canvas, "PauseBox", {90, 330, 360, 320}, CREAM)->gameObject;
    UiBuilder::Label(box, "Title", {0, 250, 360, 50}, "Paused", 34, TextAnchor::MiddleCenter, INK);
    UiBuilder::Button(box, "ResumeButton", {60, 170, 240, 60}, GREEN, "Resume", 24, [gm] { gm->ResumeGame(); });
    UiBuilder::Button(box, "RestartButton", {60, 95, 240, 60}, ORANGE, "Restart", 24, [gm] { gm->RestartGame(); })
        ->gameObject->GetComponentInChildren<engine::Text>()->color = INK;
    UiBuilder::Button(box, "ExitButton", {60, 20, 240, 60}, RED, "Exit", 24, [gm] { gm->ExitSuikaGame(); });
    gm->pausePanel = group;
    return canvas;
}

// Creates one row of the shop, counted from the top, with its texts blank and its fruit images
// empty. Rows are 182 apart, so indices 0, 1 and 2 sit at y 380, 198 and 16, and index 3 would
// start at -166, below the holder.
FruitSkinButton* BuildSkinEntry(GameObject* holder, int index) {
    constexpr float H = 170;
    GameObject* cell = UiBuilder::Panel(holder, "SkinEntry" + std::to_string(index), {10, 380 - index * (H + 12), 440, H}, Color(1, 1, 1, 1))->gameObject;
    auto* entry = cell->AddComponent<FruitSkinButton>();
    auto* name = UiBuilder::Label(cell, "Name", {12, H - 40, 416, 32}, "", 22, TextAnchor::MiddleLeft, INK);
    entry->fruitsHolder = UiBuilder::Rect(cell, "Fruits", {10, 62, 420, 60});
    // Eleven images, as in the HUD's fruit chart. Sides grow from 26 to 41, and subtracting half
    // the side from 30 keeps every fruit centred on the middle of the 60 high strip.
    for (int i = 0; i < 11; ++i) {
        const float side = 26 + 1.5f * static_cast<float>(i);
        auto* image = UiBuilder::Panel(entry->fruitsHolder, "Fruit" + std::to_string(i), {static_cast<float>(i) * 38, 30 - side / 2, side, side}, Color::White());
        image->raycastTarget = false;
        image->preserveAspect = true;
    }
    // The buy button, the select button and the "Selected" text share one rectangle, so only one
    // of them can be shown at a time without overlapping.
    entry->purchaseButton = UiBuilder::Button(cell, "BuyButton", {250, 10, 180, 46}, ORANGE, "", 22);
    // The button's own caption is empty, and the price is this separate label, inked to suit the
    // orange.
    UiBuilder::Label(entry->purchaseButton->gameObject, "Price", {0, 0, 180, 46}, "", 22, TextAnchor::MiddleCenter, INK);
    entry->selectButton = UiBuilder::Button(cell, "SelectButton", {250, 10, 180, 46}, GREEN, "Select", 22);
    entry->selectedText = UiBuilder::Label(cell, "SelectedText", {250, 10, 180, 46}, "Selected", 22, TextAnchor::MiddleCenter, GREEN)->gameObject;
    entry->nameText = name;
    return entry;
}

SuikaSkinShop* BuildShop(engine::Scene& scene, SuikaGameManager* gm) {
    GameObject* canvas = UiBuilder::Canvas(scene, "SuikaShop", 25);
    auto* shop = canvas->AddComponent<SuikaSkinShop>();
    shop->backgroundDim = UiBuilder::FillPanel(canvas, "ShopDim", DIM)->gameObject;
    GameObject* panel = UiBuilder::Panel(canvas, "ShopPanel", {30, 130, 480, 720}, CREAM)->gameObject;
    UiBuilder::Label(panel, "Title", {20, 660, 300, 50}, "Fruit skins", 32, TextAnchor::MiddleLeft, INK);
    shop->currentStellarJade = UiBuilder::Label(panel, "Jade", {300, 670, 120, 36}, "0", 22, TextAnchor::MiddleRight, INK);
    UiBuilder::Panel(panel, "JadeIcon", {424, 672, 32, 32}, Color::White(), ContentSprites::Get("stellar-jade"))->raycastTarget = false;
    shop->skinsHolder = UiBuilder::Rect(panel, "Skins", {10, 100, 460, 650});
    // A function takes the place of a prefab: each call builds a new entry under the given holder.
    // It captures nothing, so it does not depend on this builder's locals.
    shop->skinButtonPrefab = [](GameObject* holder, int index) { return BuildSkinEntry(holder, index); };
    // Closing goes through the manager, just as the HUD's "Skins" button opens the shop through
    // it, so the manager knows of both.
    UiBuilder::Button(panel, "CloseShopButton", {140, 24, 200, 60}, RED, "Close", 24, [gm] { gm->CloseShop(); });
    shop->shopPanel = panel;
    // Starts the shop closed. The call comes after the dim, the panel, the holder and the entry
    // function are set, so Close finds them filled in.
    shop->Close();
    gm->shopPanel = shop;
    return shop;
}

// Takes the whole values object, because the share bonus is read from the top level and not from
// the "suika" section.
SuikaGameOverPanel* BuildResults(engine::Scene& scene, SuikaGameManager* gm, const nlohmann::json& values) {
    GameObject* canvas = UiBuilder::Canvas(scene, "SuikaGameOver", 30);
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    auto* panel = canvas->AddComponent<SuikaGameOverPanel>();
    panel->canvasGroup = group;
    panel->firstTimeShareBonusStellarJade = SuikaScene::Value(values, "firstTimeShareBonusStellarJade", 10000, "values/minigames.json");
    UiBuilder::FillPanel(canvas, "Dim", DIM);
    GameObject* box = UiBuilder::Panel(canvas, "ResultsBox", {40, 90, 460, 790}, CREAM)->gameObject;
    UiBuilder::Label(box, "Title", {0, 720, 460, 56}, "Game Over", 40, TextAnchor::MiddleCenter, INK);
    // Twelve units larger than the screenshot and offset by six, which leaves an even wooden
    // border. It must be added before the screenshot to lie behind it.
    UiBuilder::Panel(box, "ScreenshotFrame", {96, 442, 268, 268}, WOOD);
    panel->screenshotImage = UiBuilder::Panel(box, "Screenshot", {102, 448, 256, 256}, Color::White());
    panel->currentScore = UiBuilder::Label(box, "CurrentScore", {20, 390, 420, 44}, "", 30, TextAnchor::MiddleCenter, INK);
    panel->bestScore = UiBuilder::Label(box, "BestScore", {20, 350, 420, 36}, "", 24, TextAnchor::MiddleCenter, INK);
    panel->bonusStellarJade = UiBuilder::Label(box, "BonusJade", {20, 306, 420, 40}, "", 28, TextAnchor::MiddleCenter, Color(0.2f, 0.45f, 0.75f, 1));
    UiBuilder::Panel(box, "JadeIcon", {150, 266, 30, 30}, Color::White(), ContentSprites::Get("stellar-jade"))->raycastTarget = false;
    panel->currentStellarJade = UiBuilder::Label(box, "CurrentJade", {186, 264, 160, 34}, "0", 22, TextAnchor::MiddleLeft, INK);
    engine::Button* ads = UiBuilder::Button(box, "AdsButton", {60, 190, 340, 60}, Color(0.45f, 0.35f, 0.8f, 1), "Watch an ad: double jade", 22);
    // The button goes away as soon as it is pressed, without waiting for the ad's outcome, so one
    // showing of it cannot start two ads.
    ads->onClick.AddListener([gm, panel] {
        gm->WatchAdsForDoubleJade();
        panel->HideAdsButton();
    });
    panel->adsButton = ads->gameObject;
    // Occupies the same band as the ads button, y 190 to 250, so it can appear where the button
    // was. It starts hidden.
    panel->adFailedNotice = UiBuilder::Label(box, "AdFailedNotice", {20, 190, 420, 60}, SuikaGameOverPanel::AD_FAILED_TEXT, 22, TextAnchor::MiddleCenter, INK)->gameObject;
    panel->adFailedNotice->SetActive(false);
    engine::Button* share = UiBuilder::Button(box, "ShareButton", {60, 110, 200, 64}, SHARE_BLUE, "Share", 24, [panel] { panel->Share(); });
    engine::Image* bonus = UiBuilder::Panel(box, "ShareBonus", {270, 118, 130, 48}, Color(1, 0.85f, 0.4f, 1));
    UiBuilder::Label(bonus->gameObject, "Amount", {0, 0, 130, 48}, "", 20, TextAnchor::MiddleCenter, INK);
    // The whole badge is stored, so hiding it takes the amount label along.
    panel->firstTimeShareBonusIcon = bonus->gameObject;
    (void)share;
    UiBuilder::Button(box, "PlayAgainButton", {30, 24, 190, 64}, GREEN, "Play again", 24, [gm] { gm->RestartGame(); });
    UiBuilder::Button(box, "BackButton", {240, 24, 190, 64}, RED, "Back", 24, [gm] { gm->ExitSuikaGame(); });
    gm->gameOverPanel = panel;
    return panel;
}

// Builds the HUD's daily reward button and the popup that goes with it. It receives the whole
// values object and picks its own section, and the component sits on the button's own object.
DailyRewardButton* BuildDailyReward(GameObject* hud, const nlohmann::json& values) {
    constexpr const char* DAILY = "values/minigames.json, \"suikaDailyReward\"";
    engine::Button* button = UiBuilder::Button(hud, "DailyRewardButton", {330, 866, 84, 86}, CREAM, "", 16);
    auto* daily = button->gameObject->AddComponent<DailyRewardButton>();
    daily->earnRewardButton = button;
    // The bounce moves the icon about its holder's centre.
    GameObject* iconHolder = UiBuilder::Rect(button->gameObject, "IconHolder", {24, 40, 36, 36});
    engine::Image* icon = UiBuilder::Centered(iconHolder, "Icon", {0, 0}, {36, 36})->AddComponent<engine::Image>();
    icon->sprite = ContentSprites::Get("stellar-jade");
    icon->raycastTarget = false;
    daily->icon = icon;
    // The group is on the icon alone, so fading it leaves the caption and the cooldown text
    // readable.
    daily->iconCanvasGroup = icon->gameObject->AddComponent<engine::CanvasGroup>();
    UiBuilder::Label(button->gameObject, "Daily", {0, 20, 84, 18}, "Daily", 15, TextAnchor::MiddleCenter, INK);
    // Wider than the 84 wide button; starting at -8 with a width of 100 lets it overhang by 8 on
    // both sides and stay centred.
    daily->cooldownText = UiBuilder::Label(button->gameObject, "Cooldown", {-8, 2, 100, 18}, "", 14, TextAnchor::MiddleCenter, RED);
    // The popup hangs on the HUD, not on the button, so its position is in HUD coordinates and it
    // does not move with the button.
    GameObject* popupHolder = UiBuilder::Rect(hud, "DailyPopupHolder", {300, 800, 150, 40});
    daily->popupText = UiBuilder::Label(popupHolder, "DailyPopup", {0, 0, 150, 40}, "", 26, TextAnchor::MiddleCenter, Color(0.2f, 0.45f, 0.75f, 1));
    daily->popupText->gameObject->SetActive(false);
    // Without the section this is an empty object, and both reads below then give their defaults,
    // such as 800 jade.
    const nlohmann::json reward = values.value("suikaDailyReward", nlohmann::json::object());
    daily->stellarJadeRewardAmount = SuikaScene::Value(reward, "stellarJadeRewardAmount", 800, DAILY);
    daily->uniquePlayerPrefsString = SuikaScene::Value<std::string>(reward, "uniquePlayerPrefsString", "SuikaDailyRewardLastClaim", DAILY);
    return daily;
}

// Needs both JSON objects: the daily reward reads its section from the whole file, while the
// keyboard switch is in "suika". The manager and the selector must already exist, since their
// display fields are filled here.
void BuildHud(engine::Scene& scene, SuikaGameManager* gm, FruitSelector* selector, const nlohmann::json& values, const nlohmann::json& suika) {
    GameObject* hud = UiBuilder::Canvas(scene, "SuikaHud", 10);
    UiBuilder::Button(hud, "PauseButton", {10, 895, 52, 52}, CREAM, "II", 24, [gm] { gm->PauseGame(); })->gameObject->GetComponentInChildren<engine::Text>()->color = INK;
    GameObject* scoreHolder = nullptr;
    gm->scoreText = Bubble(hud, "ScoreBubble", {70, 866, 160, 86}, "Score", &scoreHolder);
    gm->scoreBubble = engine::RectTransform::Of(scoreHolder);
    UiBuilder::Button(hud, "ShopButton", {240, 880, 82, 60}, ORANGE, "Skins", 20, [gm] { gm->OpenShop(); })
        ->gameObject->GetComponentInChildren<engine::Text>()->color = INK;
    BuildDailyReward(hud, values);
    GameObject* nextHolder = nullptr;
    // Only the box and its title are wanted here. The value text that Bubble returns is switched
    // off, because the next fruit is shown as an image.
    Bubble(hud, "NextBubble", {424, 866, 106, 86}, "Next", &nextHolder)->gameObject->SetActive(false);
    gm->nextFruitHolder = engine::RectTransform::Of(nextHolder);
    // Placed 12 below the centre to leave room for the title. The selector gets this image, whose
    // sprite is still unset.
    engine::Image* next = UiBuilder::Centered(nextHolder, "NextFruit", {0, -12}, {40, 40})->AddComponent<engine::Image>();
    next->raycastTarget = false;
    next->preserveAspect = true;
    selector->nextFruitImage = next;

    // The best five down the left margin, the fruit chart down the right one.
    UiBuilder::Label(hud, "BestTitle", {0, 640, 56, 24}, "Best", 15, TextAnchor::MiddleCenter, INK);
    // Labels go down from y 612 in steps of 26 to 508 and are pushed in that order, so index 0 of
    // highscoresText is the top row. A dash stands in until a score is written.
    for (int i = 0; i < 5; ++i)
        gm->highscoresText.push_back(UiBuilder::Label(hud, "Best" + std::to_string(i), {0, 612 - 26.0f * static_cast<float>(i), 56, 24}, "-", 15,
                                                      TextAnchor::MiddleCenter, INK));
    gm->fruitChart = UiBuilder::Rect(hud, "FruitChart", {486, 236, 52, 410});
    for (int i = 0; i < 11; ++i) {
        // The centres run from 185 down to -185 in ten steps of 37, which is symmetrical. With
        // half of the 34 side added, the column reaches 202 and stays within the holder's 205.
        engine::Image* fruit = UiBuilder::Centered(gm->fruitChart, "Chart" + std::to_string(i), {0, 185 - 37.0f * static_cast<float>(i)}, {34, 34})->AddComponent<engine::Image>();
        fruit->raycastTarget = false;
        fruit->preserveAspect = true;
    }

    // Controls: the move pair on one side, the drop button on the other, the hand switch between.
    // Both groups are as wide, so the hand switch can swap their places.
    GameObject* left = UiBuilder::Rect(hud, "MoveControls", {10, 14, 200, 120});
    GameObject* right = UiBuilder::Rect(hud, "DropControls", {330, 14, 200, 120});
    auto* input = hud->AddComponent<SuikaPlayerInput>();
    input->moveLeftButton = HoldButton(left, "MoveLeftButton", {0, 0, 95, 120}, "<", CREAM);
    input->moveRightButton = HoldButton(left, "MoveRightButton", {105, 0, 95, 120}, ">", CREAM);
    input->dropButton = HoldButton(right, "DropButton", {0, 0, 200, 120}, "Drop", ORANGE);
    // The shared button style has captions for darker colours; cream and orange need the ink.
    for (UIButton* b : {input->moveLeftButton, input->moveRightButton, input->dropButton}) b->gameObject->GetComponentInChildren<engine::Text>()->color = INK;
    input->keyboardInput = SuikaScene::Value(suika, "keyboardInput", false);
    auto* hands = hud->AddComponent<PlayerHandHelper>();
    hands->leftControls = engine::RectTransform::Of(left);
    hands->rightControls = engine::RectTransform::Of(right);
    UiBuilder::Label(hud, "HandTitle", {220, 96, 100, 24}, "Hand", 15, TextAnchor::MiddleCenter, INK);
    // Sits at x 242 to 298, in the gap between the two control groups, which end at 210 and begin
    // at 330.
    engine::Button* toggle = UiBuilder::Button(hud, "HandModeToggle", {242, 56, 56, 32}, WOOD, "", 14, [hands] { hands->ToggleHandMode(); });
    engine::Image* knob = UiBuilder::Centered(toggle->gameObject, "Knob", {0, 0}, {24, 24})->AddComponent<engine::Image>();
    knob->raycastTarget = false;
    auto* knobRect = engine::RectTransform::Of(knob->gameObject);
    // Anchored to the toggle's left edge at mid-height, so the x position is measured from that
    // edge. At 38, the 24 wide knob covers 26 to 50 of the 56 wide toggle, its right-hand side.
    knobRect->anchorMin = knobRect->anchorMax = {0, 0.5f};
    knobRect->anchoredPosition = {38, 0};
    hands->switchKnob = knobRect;
}
}  // namespace

// Handed to the manager as its loadScene function. The fallback lets the minigame change scenes
// when it was started without a SceneLoader.
void SuikaScene::ChangeScene(const std::string& name) {
    // Through the loader's fade and save when the main scene's services are there.
    if (SceneLoader::Instance) SceneLoader::Instance->LoadScene(name);
    else engine::SceneManager::LoadScene(name);
}

// The result is an object in every case, which Build relies on, because looking up a default with
// value() throws on any other JSON type. A missing file is silent and counts as no overrides,
// while unusable content is logged.
nlohmann::json SuikaScene::Values() {
    const auto text = engine::Files::ReadResource("values/minigames.json");
    if (!text) return nlohmann::json::object();
    auto values = nlohmann::json::parse(*text, nullptr, false);
    // Parsing does not throw, so a syntax error arrives as a discarded value. Valid JSON of
    // another type, such as [1, 2], is refused too.
    if (values.is_discarded() || !values.is_object()) {
        engine::Log::Warning("The minigame values are not valid JSON; the built-in values stay");
        return nlohmann::json::object();
    }
    return values;
}

// Expects a scene without these objects, as each call creates a full set. Only the order matters:
// world, managers, then canvases.
void SuikaScene::Build(engine::Scene& scene) {
    ContentSprites::RegisterInlineAtlas();
    const nlohmann::json values = Values();
    // A missing section becomes an empty object, so each read from it yields the default given at
    // that place.
    const nlohmann::json suika = values.value("suika", nlohmann::json::object());
    World world = BuildWorld(scene, suika);

    GameObject* managers = scene.CreateGameObject("SuikaGameManager");
    auto* selector = managers->AddComponent<FruitSelector>();
    selector->highestStartingIndex = Value(suika, "highestStartingIndex", 3);
    auto* gm = managers->AddComponent<SuikaGameManager>();
    // The first pack that is not null is taken as a fallback, and the pack with the default ID
    // replaces it wherever it stands in the list. With packs A, default, B the choice goes from A
    // to default and B changes nothing; without a default pack, A stays. When there is no
    // AssetsManager, the manager's skin is left as it was.
    if (AssetsManager* assets = AssetsManager::Instance)
        for (const auto& pack : assets->suikaSkinPacks)
            if (pack && (!gm->currentSelectedSkin || pack->skinPackID == SuikaGameManager::DEFAULT_SKIN_ID)) gm->currentSelectedSkin = pack;
    gm->timeUntilLose = Value(suika, "timeUntilLose", 2.0f);
    gm->scoreMultiplier = Value(suika, "scoreMultiplier", 3.0f);
    // The manager's own built-in name serves as the default, so a file without this key changes
    // nothing.
    gm->adUnitName = Value<std::string>(suika, "adUnitName", gm->adUnitName);
    // Through the loader's fade and save when the main scene's services are there.
    gm->loadScene = ChangeScene;
    auto* thrower = managers->AddComponent<ThrowFruitController>();
    thrower->fruitTransform = world.dropPoint;
    // Thrown fruits get a root of their own, apart from the hand, so that they do not follow its
    // movement after the drop.
    thrower->parentAfterThrow = scene.CreateGameObject("Fruits");
    thrower->playerController = world.hand;

    // Each of these calls fills fields of the manager: score texts and chart, pausePanel,
    // shopPanel and gameOverPanel. Leaving one out would leave the matching field unset.
    BuildHud(scene, gm, selector, values, suika);
    BuildPause(scene, gm);
    BuildShop(scene, gm);
    BuildResults(scene, gm, values);
}
