/*
 * Builds the warp screens as object trees: the banner page, the pull reveal, the history panel and
 * the pass converter. The builder of each screen makes a canvas, adds the components that run the
 * screen and stores the widgets in their fields; what happens afterwards is up to those components
 * and the manager. The banner page's buttons call the GachaManager passed in, and the reveal puts
 * its reward UI into the same manager, which connects the two; both builders accept a null
 * manager. Three canvases are returned inactive, while the reveal's canvas stays active and its
 * parts are hidden one by one. Siblings made later are drawn over earlier ones, so the order of
 * creation matters throughout.
 */
#include "game/scenes/WarpScreens.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/StarRailPassConverter.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/TermsOfServicePanel.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/core/ui/UIPopup.h"
#include "game/core/FacebookManager.h"
#include "game/scenes/GameScenes.h"
#include "game/warp/ui/LoadingScene.h"
#include "game/core/SceneLoader.h"
#include "game/core/ui/UiBuilder.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerButton.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/BannerListView.h"
#include "game/core/ui/ContentSprites.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "game/warp/ui/GachaFiveStarIndicator.h"
#include "game/warp/ui/GachaHistoryPanel.h"
#include "game/warp/ui/GachaRewardUI.h"
#include "game/warp/ui/PassConverterView.h"
#include "game/warp/ui/RewardCard.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color PANEL{0.08f, 0.09f, 0.2f, 0.92f};
// Fully transparent, for images that are not meant to be seen but still shape a mask or catch
// taps.
const Color CLEAR{0, 0, 0, 0};

// ---- Banner page ----

// The banner list works in its own units, in which a cell is the data source's 42 tall; on the page a
// cell is 126 canvas units tall. A whole scale keeps the cells on exact canvas positions.
constexpr float LIST_SCALE = 3;
// Divides by the list's scale, so a size given in canvas units comes out unchanged on the page: 84
// becomes 28 here and is drawn as 84 again.
constexpr float InListUnits(float canvasUnits) { return canvasUnits / LIST_SCALE; }

// Builds one cell with both of its looks, a character icon and a framed light cone. The cell
// component gets the root of each look, so it can switch between them. The list view receives this
// function as its template and passes the parent in.
BannerButton* MakeBannerCell(GameObject* parent) {
    // The list places and sizes the cell; it grows from its top centre when selected.
    engine::Image* frame = UiBuilder::Panel(parent, "BannerButton", {0, 0, InListUnits(104), GachaManager::BANNER_CELL_SIZE}, Color(0.16f, 0.18f, 0.34f, 1));
    frame->rectTransform()->pivot = {0.5f, 1};
    auto* button = frame->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    auto* cell = frame->gameObject->AddComponent<BannerButton>();
    GameObject* character = UiBuilder::Fill(frame->gameObject, "CharacterUI");
    // Both icons take their pivot from the sprite, so they hang from the middle of their frame.
    cell->bannerCharacterIcon = UiBuilder::Centered(character, "Icon", {0, 0}, {InListUnits(92), InListUnits(112)})->AddComponent<engine::Image>();
    // The pictures in the cell let rays through, so a press anywhere on it lands on the frame,
    // which is the button's target.
    cell->bannerCharacterIcon->raycastTarget = false;
    GameObject* lightcone = UiBuilder::Fill(frame->gameObject, "LightconeUI");
    auto* coneFrame = UiBuilder::Centered(lightcone, "Frame", {0, 0}, {InListUnits(84), InListUnits(108)})->AddComponent<engine::Image>();
    coneFrame->color = Color(0.5f, 0.42f, 0.2f, 1);
    coneFrame->raycastTarget = false;
    // Made after the frame and so drawn over it. At 72 by 96 inside 84 by 108, it leaves a rim of
    // 6 canvas units all round.
    cell->bannerLightconeIcon = UiBuilder::Centered(lightcone, "Icon", {0, 0}, {InListUnits(72), InListUnits(96)})->AddComponent<engine::Image>();
    cell->bannerLightconeIcon->raycastTarget = false;
    cell->characterUI = character;
    cell->lightconeUI = lightcone;
    return cell;
}

// Two rows of two leave the bar's right end to the account button. Each box holds the largest
// balance (ten digits) at full size, so a long balance keeps its gap to the next icon.
constexpr float COUNTER_ICON = 24, COUNTER_TEXT_WIDTH = 176, COUNTER_ROW = 28;
// Lays out one balance as an icon and a number. The text starts 30 units after x and ends 206
// after it, so the column at 8 ends at 214, 14 before the next column at 228.
engine::Text* CurrencyCounter(GameObject* bar, const std::string& name, float x, float y, const std::string& sprite) {
    // The icon is 4 units lower than the row is tall, so it is raised by (28 - 24) / 2 = 2 to sit
    // in the row's middle.
    engine::Image* icon = UiBuilder::Panel(bar, name + "Icon", {x, y + (COUNTER_ROW - COUNTER_ICON) / 2, COUNTER_ICON, COUNTER_ICON}, Color::White(),
                                           ContentSprites::Get(sprite));
    icon->raycastTarget = false;
    engine::Text* text = UiBuilder::Label(bar, name, {x + COUNTER_ICON + 6, y, COUNTER_TEXT_WIDTH, COUNTER_ROW}, "0", 20, TextAnchor::MiddleLeft);
    // Equal to the label's own size, so a number that is too long shrinks and a short one is not
    // enlarged.
    text->gameObject->AddComponent<FitTextToBox>()->maxSize = 20;
    return text;
}

}  // namespace

// Returns the canvas, the page's handler and the history button. That button has no click action
// yet: the history panel is built by another method, so the caller has to connect the two.
WarpScreens::Page WarpScreens::BuildBannerPage(engine::Scene& scene, GachaManager* gm) {
    GameObject* canvas = UiBuilder::Canvas(scene, "WarpScreen", 0);
    GameObject* page = UiBuilder::Fill(canvas, "BannerPage");
    auto* h = page->AddComponent<BannerHandler>();
    // Sits on the page's root, so the handler can fade the whole page as one.
    h->bannerCanvasGroup = page->AddComponent<engine::CanvasGroup>();
    h->CharacterBannerBGSprite = ContentSprites::Solid("warp/bg-character", Color(0.12f, 0.22f, 0.34f, 1));
    h->WeaponBannerBGSprite = ContentSprites::Solid("warp/bg-weapon", Color(0.25f, 0.16f, 0.32f, 1));
    h->currentImageBanner = UiBuilder::FillPanel(page, "Background", Color::White());
    // The page starts on the character background; the handler holds both sprites and can swap
    // them.
    h->currentImageBanner->sprite = h->CharacterBannerBGSprite;

    // The rows start at 31 and 2 and are 28 tall, so they fill the 60 unit bar from 2 to 59 with 1
    // unit between them.
    engine::Image* top = UiBuilder::Panel(page, "Balances", {0, 900, 540, 60}, PANEL);
    h->starRailPassText = CurrencyCounter(top->gameObject, "StarRailPass", 8, 31, "star-rail-pass");
    h->starRailSpecialPassText = CurrencyCounter(top->gameObject, "StarRailSpecialPass", 228, 31, "ticket");
    h->stellarJadeText = CurrencyCounter(top->gameObject, "StellarJade", 8, 2, "stellar-jade");
    h->creditText = CurrencyCounter(top->gameObject, "Credit", 228, 2, "quill-coin");

    // Scaled about its bottom left corner, so it covers 116 x 640 canvas units from (8, 250).
    GameObject* list = UiBuilder::Rect(page, "BannerList", {8, 250, InListUnits(116), InListUnits(640)});
    list->transform()->localScale = {LIST_SCALE, LIST_SCALE, 1};
    list->AddComponent<engine::Image>()->color = CLEAR;
    // The image is there only to give the mask its shape, so it is not drawn itself.
    list->AddComponent<engine::Mask>()->showMaskGraphic = false;
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = engine::RectTransform::Ensure(list->CreateChild("Content"));
    auto* recycled = list->AddComponent<engine::RecycledList>();
    // This spacing is already in list units, so it shows as 9 canvas units. The padding below is
    // given in canvas units and converted: 6 on each side of the 116 wide list leaves 104, the
    // width of a cell.
    recycled->spacing = 3;
    recycled->padding = {InListUnits(6), InListUnits(6), 0, 0};
    auto* listView = list->AddComponent<BannerListView>();
    // The list view makes its cells by calling this function.
    listView->cellTemplate = MakeBannerCell;

    // The art fills the band from 250 to 890 like the list, and starts at 132, 8 units after the
    // list's right edge at 124.
    GameObject* art = UiBuilder::Rect(page, "Featured", {132, 250, 400, 640});
    h->warpTypeCard = UiBuilder::Panel(art, "WarpTypeCard", {0, 590, 240, 42}, Color::White());
    h->warpType = UiBuilder::Label(h->warpTypeCard->gameObject, "WarpType", {0, 0, 240, 42}, "", 22);
    h->bannerName = UiBuilder::Label(art, "BannerName", {0, 540, 340, 46}, "", 30, TextAnchor::MiddleLeft);
    h->fiveStarName = UiBuilder::Label(art, "FiveStarName", {0, 500, 340, 36}, "", 22, TextAnchor::MiddleLeft, Color(1, 0.85f, 0.45f, 1));
    h->CharacterElementImage = UiBuilder::Panel(art, "Element", {344, 530, 52, 52}, Color::White());

    // characterUI, lightconeUI and regularUI all take the same 400 by 500 area. The handler holds
    // the three roots, and only one should be active at a time, or they are drawn over each other.
    h->characterUI = UiBuilder::Rect(art, "CharacterUI", {0, 0, 400, 500});
    h->fiveStarCharacter = UiBuilder::Centered(h->characterUI, "FiveStar", {0, 60}, {280, 360})->AddComponent<engine::Image>();
    h->fiveStarCharacter->preserveAspect = true;
    // The frames start at 8, 140 and 272, with gaps of 12, and the last ends at 392. The handler's
    // list gets the pictures in this order, left to right.
    for (int i = 0; i < 3; ++i) {
        engine::Image* back = UiBuilder::Panel(h->characterUI, "FourStarFrame", {static_cast<float>(8 + i * 132), 6, 120, 118}, Color(0.3f, 0.22f, 0.45f, 1));
        h->fourStarCharacters.push_back(UiBuilder::Centered(back->gameObject, "FourStar", {0, 0}, {112, 110})->AddComponent<engine::Image>());
    }

    h->lightconeUI = UiBuilder::Rect(art, "LightconeUI", {0, 0, 400, 500});
    // The frame is 10 units larger than the cone's picture on every side, and made first so that
    // it stays behind it.
    UiBuilder::Panel(h->lightconeUI, "ConeFrame", {90, 160, 220, 320}, Color(0.72f, 0.6f, 0.3f, 1));
    h->fiveStarLightcone = UiBuilder::Panel(h->lightconeUI, "FiveStar", {100, 170, 200, 300}, Color::White());
    h->FiveStarWeaponName = UiBuilder::Label(h->lightconeUI, "FiveStarWeaponName", {0, 126, 400, 32}, "", 22);
    h->FourStarWeaponName = UiBuilder::Label(h->lightconeUI, "FourStarWeaponName", {0, 96, 400, 28}, "", 18);
    // The cones start at 40, 155 and 270, and the last ends at 360, which leaves a margin of 40 on
    // both sides.
    for (int i = 0; i < 3; ++i)
        h->fourStarLightcones.push_back(UiBuilder::Panel(h->lightconeUI, "FourStar", {static_cast<float>(40 + i * 115), 6, 90, 86}, Color::White()));

    h->regularUI = UiBuilder::Rect(art, "RegularUI", {0, 0, 400, 500});
    // These stars never change, so the handler gets only their root and no list of images.
    for (int i = 0; i < 5; ++i)
        UiBuilder::Panel(h->regularUI, "Star", {static_cast<float>(50 + i * 62), 240, 56, 56}, Color::White(), ContentSprites::Get("star"));

    GameObject* bottom = UiBuilder::Rect(page, "Pulls", {0, 0, 540, 245});
    UiBuilder::Panel(bottom, "Shelf", {0, 0, 540, 245}, PANEL);
    // Both price tags take the same spot above the pull buttons. The handler holds the two roots,
    // so it can show the one for the pass that the banner takes.
    h->starRailPassTag = UiBuilder::Rect(bottom, "StarRailPassTag", {140, 172, 380, 40});
    UiBuilder::Panel(h->starRailPassTag, "Icon", {0, 2, 36, 36}, Color::White(), ContentSprites::Get("star-rail-pass"));
    UiBuilder::Label(h->starRailPassTag, "Price", {40, 0, 340, 40}, "1 Star Rail Pass a warp", 20, TextAnchor::MiddleLeft);
    h->starRailSpecialPassTag = UiBuilder::Rect(bottom, "StarRailSpecialPassTag", {140, 172, 380, 40});
    UiBuilder::Panel(h->starRailSpecialPassTag, "Icon", {0, 2, 36, 36}, Color::White(), ContentSprites::Get("ticket"));
    UiBuilder::Label(h->starRailSpecialPassTag, "Price", {40, 0, 340, 40}, "1 Star Rail Special Pass a warp", 20, TextAnchor::MiddleLeft);
    // Dark ink on the gold buttons: white on gold cannot be read.
    for (engine::Button* pull : {UiBuilder::Button(bottom, "PullOne", {140, 90, 180, 70}, UiBuilder::GOLD, "Warp x1", 26,
                                                   [gm] {
                                                       // The manager is tested when the button is pressed,
                                                       // so the page can be built without one. The pointer
                                                       // is copied into the callback, so a manager that was
                                                       // given must outlive the page.
                                                       if (gm) gm->Rollx1();
                                                   }),
                                 UiBuilder::Button(bottom, "PullTen", {340, 90, 180, 70}, UiBuilder::GOLD, "Warp x10", 26, [gm] {
                                     if (gm) gm->Rollx10();
                                 })}) {
        pull->gameObject->AddComponent<UIButton>();
        // The caption is a child of the button and is not returned by UiBuilder::Button, so it is
        // looked up here. This relies on that helper creating a Text under the button.
        pull->gameObject->GetComponentInChildren<engine::Text>(true)->color = UiBuilder::INK;
    }
    engine::Button* history = UiBuilder::Button(bottom, "HistoryButton", {10, 20, 120, 54}, UiBuilder::BUTTON_DARK, "History", 22);
    UiBuilder::Button(bottom, "SwapWarpType", {140, 20, 180, 54}, UiBuilder::BUTTON_DARK, "Characters / Cones", 18, [gm] {
        if (gm) gm->OnSwapWarpTypeClicked();
    });
    UiBuilder::Button(bottom, "OpenCharacters", {340, 20, 180, 54}, UiBuilder::BUTTON_DARK, "My Characters", 20, [] {
        // The switcher is looked up on each press, so it may be created after this page; while
        // there is none, the press does nothing.
        if (PanelSwitcher::Instance) PanelSwitcher::Instance->OpenCharactersPanel();
    });
    // Turned off only once everything is built; the caller gets the canvas in the returned page
    // and can show it.
    canvas->SetActive(false);
    return {canvas, h, history->gameObject};
}

// ---- Pull reveal ----

RewardCard* WarpScreens::MakeRewardCard(GameObject* parent) {
    // A tall card: ten of them make one row across the screen.
    constexpr float W = SUMMARY_CARD_WIDTH, H = SUMMARY_CARD_HEIGHT;
    GameObject* go = UiBuilder::Centered(parent, "RewardCard", {0, 0}, {W, H});
    auto* card = go->AddComponent<RewardCard>();
    // Each kind of reward has its own picture size and its own offset for the head point, since
    // the kinds differ in shape and in the part worth showing on a narrow card.
    card->CharacterSize = 300;
    card->CharacterHeadpoint = {0, 40, 0};
    // Turned as it is, a light cone's whole card fits across the narrow card: wider, the mask cut it into a stripe.
    card->LightconeSize = 41;
    card->LightconeHeadpoint = {0, 50, 0};
    card->ItemSize = 60;
    card->ItemHeadpoint = {0, 50, 0};
    // Covers the whole card, so its parts can fade together.
    card->CanvasGroup = go->AddComponent<engine::CanvasGroup>();
    // Reaches 5 units past the card on each side and is made first, so only that rim shows from
    // behind the card. Its alpha is 0, so it stays unseen until something raises it.
    card->Glow = UiBuilder::Panel(go, "Glow", {-5, -5, W + 10, H + 10}, Color(1, 0.85f, 0.4f, 0));
    card->Glow->raycastTarget = false;
    // Fills the whole card, while the face above is inset by 2 on each side; what remains visible
    // is a border 2 units wide.
    card->rarityBorder = UiBuilder::FillPanel(go, "Border", Color::White());
    card->rarityBorder->raycastTarget = false;
    engine::Image* inner = UiBuilder::Panel(go, "Face", {2, 2, W - 4, H - 4}, Color(0.1f, 0.1f, 0.2f, 1));
    inner->raycastTarget = false;
    // At an alpha of 0.8 the rarity's face lets some of the dark panel beneath show through, which
    // deepens its colour.
    card->rarityFace = UiBuilder::Panel(go, "RarityFace", {2, 2, W - 4, H - 4}, Color(1, 1, 1, 0.8f), ContentSprites::Get("warp/card-face"));
    card->rarityFace->raycastTarget = false;
    GameObject* mask = UiBuilder::Rect(go, "Picture", {2, 2, W - 4, H - 4});
    // A character's picture is sized at 300, far wider than the card, so the mask cuts it to the
    // area inside the border. The mask's own image is not drawn.
    mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
    mask->AddComponent<engine::Image>()->raycastTarget = false;
    GameObject* head = UiBuilder::Centered(mask, "Headpoint", {0, 0}, {10, 10});
    // The picture is a child of this point, so moving the point shifts the picture while the mask
    // around it stays still.
    card->Headpoint = head->transform();
    card->CharacterImage = UiBuilder::Centered(head, "CharacterImage", {0, 0}, {150, 150})->AddComponent<engine::Image>();
    card->CharacterImage->raycastTarget = false;
    card->CharacterImage->preserveAspect = true;  // a light cone's card is not square
    // The foot of the card: the name when it fits, and the stars one above the other.
    UiBuilder::Panel(go, "Band", {2, 2, W - 4, 128}, Color(0.03f, 0.03f, 0.08f, 0.75f))->raycastTarget = false;
    card->nameText = UiBuilder::Label(go, "Name", {1, 104, W - 2, 22}, "", 14);
    // The stars stand at 8, 27, 46, 65 and 84, so the top one ends at 102, just under the name at
    // 104. They are stored from the foot upwards, so showing the first few fills the column from
    // below.
    for (int i = 0; i < 5; ++i) {
        engine::Image* star = UiBuilder::Panel(go, "Star", {(W - 18) / 2, 8 + 19.0f * static_cast<float>(i), 18, 18}, Color::White(), ContentSprites::Get("star"));
        star->raycastTarget = false;
        card->starImages.push_back(star);
    }
    GameObject* shine = UiBuilder::Centered(go, "Shine", {0, 0}, {W, H});
    card->shiny = shine->AddComponent<engine::ParticleSystem>();
    // Cards are built before their turn to appear, so the sparkle waits until it is started
    // explicitly.
    card->shiny->main.playOnAwake = false;
    card->shiny->main.startColor = Color(1, 0.95f, 0.7f, 0.9f);
    card->shiny->main.startSize = 6;
    card->shiny->main.startSpeed = 30;
    card->shiny->shape = engine::ParticleSystem::Shape::Box;
    card->shiny->shapeSize = {W - 4, H - 10};
    shine->AddComponent<engine::ParticleRenderer>();
    return card;
}

namespace {
// Puts the player and the picture that shows it on one object filling the canvas, so a single
// switch turns both on or off.
engine::VideoPlayer* MakeCutscene(GameObject* parent, const std::string& name, const std::string& clip) {
    engine::GameObject* go = UiBuilder::Fill(parent, name);
    auto* video = go->AddComponent<engine::VideoPlayer>();
    video->clip = clip;
    // Black until its first play gives it the clip's target (GachaAnimationHandler).
    auto* picture = go->AddComponent<engine::RawImage>();
    picture->raycastTarget = false;
    picture->color = Color::Black();
    // Hidden from the start, because the black picture would otherwise cover the canvas before
    // anything plays.
    go->SetActive(false);
    return video;
}

}  // namespace

// Builds the reveal in two parts: a world object with the animation handler, its light, guide and
// timelines, and a canvas with the cutscenes and the reward UI. On the canvas the order of
// creation is the drawing order: cutscenes, rewards, Skip, then the white flash over all of them.
// The handler, the manager if there is one, and the caller all get the same reward UI.
GachaRewardUI* WarpScreens::BuildReveal(engine::Scene& scene, GachaManager* gm) {
    GameObject* world = scene.CreateGameObject("GachaAnimation");
    auto* handler = world->AddComponent<GachaAnimationHandler>();
    GameObject* light = world->CreateChild("GlowingLight");
    light->transform()->localPosition = {0, 1, 0};
    handler->glowingLight = light->AddComponent<engine::SpriteRenderer>();
    // A soft light behind the reveal, under the loading scene's sky.
    handler->glowingLight->sprite = ContentSprites::World("warp/aura-3", 64);
    handler->glowingLight->sortingOrder = -12;
    GameObject* guide = world->CreateChild("Pompom");
    handler->pompom = guide->AddComponent<engine::Animator>();
    // Only the clip's name is set, which gives the animator a default state to rest in.
    handler->pompom->AddState("Standing", engine::AnimationClip{.name = "Standing"});
    handler->pompom->SetDefaultState("Standing");
    handler->fourStarDirector = world->CreateChild("FourStarDirector")->AddComponent<engine::Timeline>();
    handler->fiveStarDirector = world->CreateChild("FiveStarDirector")->AddComponent<engine::Timeline>();
    // Blue, purple and gold stand for three, four and five stars: the reward UI gets the same
    // sprites below under names that give the star count.
    handler->BlueAura = ContentSprites::Get("warp/aura-3");
    handler->PurpleAura = ContentSprites::Get("warp/aura-4");
    handler->GoldAura = ContentSprites::Get("warp/aura-5");
    handler->BlueLine = ContentSprites::Get("warp/line-3");
    handler->PurpleLine = ContentSprites::Get("warp/line-4");
    handler->GoldLine = ContentSprites::Get("warp/line-5");

    GameObject* canvas = UiBuilder::Canvas(scene, "Reveal", 10);
    // The cutscenes come first on the canvas, so the reward UI and the Skip button are drawn over
    // them.
    handler->ThreeStarVideo = MakeCutscene(canvas, "ThreeStarVideo", "video/warp/cutscene-3");
    handler->FourstarVideo = MakeCutscene(canvas, "FourStarVideo", "video/warp/cutscene-4");
    handler->FivestarVideo = MakeCutscene(canvas, "FiveStarVideo", "video/warp/cutscene-5");

    GameObject* rewardObject = UiBuilder::Fill(canvas, "GachaRewardUI");
    auto* ui = rewardObject->AddComponent<GachaRewardUI>();
    UiBuilder::FillPanel(rewardObject, "Backdrop", UiBuilder::NIGHT)->raycastTarget = false;
    // This aura and line belong to the animation handler. They lie behind the single reward, which
    // has an aura and a line of its own, held by the reward UI.
    handler->AuraImage = UiBuilder::Centered(rewardObject, "Aura", {0, 60}, {520, 520})->AddComponent<engine::Image>();
    handler->AuraImage->raycastTarget = false;
    handler->AuraImage->color = Color(1, 1, 1, 0.35f);
    handler->LineImage = UiBuilder::Centered(rewardObject, "Line", {0, 60}, {540, 40})->AddComponent<engine::Image>();
    handler->LineImage->raycastTarget = false;

    GameObject* single = UiBuilder::Fill(rewardObject, "SingleReward");
    ui->singleRewardPanel = single;
    ui->auraImages = UiBuilder::Centered(single, "RewardAura", {0, 60}, {440, 440})->AddComponent<engine::Image>();
    ui->auraImages->raycastTarget = false;
    ui->LineImage = UiBuilder::Centered(single, "RewardLine", {0, -130}, {540, 30})->AddComponent<engine::Image>();
    ui->LineImage->raycastTarget = false;
    GameObject* picture = UiBuilder::Centered(single, "RewardSprite", {0, 60}, {350, 350});
    ui->rewardSpriteRect = engine::RectTransform::Of(picture);
    ui->rewardSprite = picture->AddComponent<engine::Image>();
    ui->rewardSprite->preserveAspect = true;
    ui->rewardSprite->raycastTarget = false;
    ui->EmptySprite = ContentSprites::Get("empty-sprite");
    // A golden frame with the cone's picture inside, leaving a rim of 10 units. It is made after
    // the plain reward picture and at the same centre, so when active it covers the middle of it.
    ui->lightconeSingleRewardUI = UiBuilder::Centered(single, "LightconeFrame", {0, 60}, {230, 320});
    ui->lightconeSingleRewardUI->AddComponent<engine::Image>()->color = Color(0.75f, 0.62f, 0.3f, 1);
    ui->lightconeSprite = UiBuilder::Centered(ui->lightconeSingleRewardUI, "LightconeSprite", {0, 0}, {210, 300})->AddComponent<engine::Image>();
    ui->lightconeSprite->raycastTarget = false;
    // The name card, and under it, flush with its left edge, the description's box: one column that
    // slides and fades as one, whatever width the name gives the card.
    GameObject* info = UiBuilder::Rect(single, "InfoCard", {0, 0, 300, 64});
    auto* infoRect = engine::RectTransform::Of(info);
    // Anchored to the centre of the screen but with the pivot on its own left edge, so that edge
    // stays at -200 from the centre while the card grows to the right with a longer name.
    infoRect->anchorMin = infoRect->anchorMax = {0.5f, 0.5f};
    infoRect->pivot = {0, 0.5f};
    infoRect->anchoredPosition = {-200, -207};
    ui->infoCardRect = infoRect;
    ui->infoCardCanvasGroup = info->AddComponent<engine::CanvasGroup>();
    info->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
    // The name spans the card less its icon and margins, so the card's width follows the name.
    ui->rewardName = UiBuilder::Label(info, "RewardName", {70, 2, 0, 60}, "", 34, TextAnchor::MiddleLeft);
    auto* nameRect = ui->rewardName->rectTransform();
    // With the anchors at both ends, the width is the card's width plus sizeDelta.x. A card of 300
    // gives the name 300 - 100 = 200 units: 70 are kept for the icon on the left and 30 on the
    // right.
    nameRect->anchorMax = {1, 0};
    nameRect->sizeDelta.x = -100;
    // The name has to stay on one line for its length to set the card's width; with wrapping on, a
    // long name would break instead.
    ui->rewardName->enableWordWrapping = false;
    // Its top edge is at -84 + 78 = -6, 6 units under the card. As a child of the card it follows
    // the card's movement and its canvas group's fade.
    GameObject* descriptionBack = UiBuilder::Panel(info, "DescriptionBack", {0, -84, 340, 78}, Color(0, 0, 0, 0.55f))->gameObject;
    // Margins wide enough for the shift a short name gives the description.
    GameObject* inset = UiBuilder::Rect(descriptionBack, "DescriptionInset", {28, 6, 284, 66});
    ui->rewardDescription = UiBuilder::Label(inset, "RewardDescription", {0, 0, 284, 66}, "", 18, TextAnchor::UpperLeft, Color(0.88f, 0.88f, 0.93f, 1));
    auto* fit = ui->rewardDescription->gameObject->AddComponent<FitTextToBox>();
    fit->maxSize = 18;
    ui->elementalImage = UiBuilder::Panel(info, "Element", {8, 6, 52, 52}, Color::White());
    GameObject* stars = UiBuilder::Rect(single, "Stars", {70, 318, 200, 36});
    // Stored left to right, so showing the first few gives a row that starts at the left. Each
    // takes a step of 40, and the fifth ends at 196 of the 200 wide holder.
    for (int i = 0; i < 5; ++i)
        ui->starsToShow.push_back(UiBuilder::Panel(stars, "Star", {static_cast<float>(i * 40), 0, 36, 36}, Color::White(), ContentSprites::Get("star")));

    GameObject* all = UiBuilder::Fill(rewardObject, "AllRewards");
    ui->allRewardsPanel = all;
    UiBuilder::Label(all, "Title", {20, 870, 500, 50}, "Warp Results", 30);
    // The holder's size does not matter to the cards: it is only the origin, 20 above the middle
    // of the screen, that they are placed from.
    ui->RewardHolder = UiBuilder::Centered(all, "RewardHolder", {0, 20}, {10, 10});
    ui->rewardCardTemplate = MakeRewardCard;
    ui->OffsetX = 52;
    ui->MoveOffsetX = 2;
    // Relative to the holder, so the row begins 225 units left of the screen's middle.
    ui->BaseSpawnPosition = {-225, 0, 0};
    UiBuilder::Label(all, "TapToContinue", {20, 60, 500, 40}, "Tap to continue", 22, TextAnchor::MiddleCenter, Color(0.85f, 0.85f, 0.92f, 1));
    ui->threeStarCard = ContentSprites::Get("warp/card-3");
    ui->fourStarCard = ContentSprites::Get("warp/card-4");
    ui->fiveStarCard = ContentSprites::Get("warp/card-5");
    ui->fiveStarBackCard = ContentSprites::Get("warp/card-5-back");
    ui->ThreeStarAura = ContentSprites::Get("warp/aura-3");
    ui->FourStarAura = ContentSprites::Get("warp/aura-4");
    ui->FiveStarAura = ContentSprites::Get("warp/aura-5");
    ui->ThreeStarLine = ContentSprites::Get("warp/line-3");
    ui->FourStarLine = ContentSprites::Get("warp/line-4");
    ui->FiveStarLine = ContentSprites::Get("warp/line-5");
    // The strings are content keys and do not always match the field names: fire takes "pyro", ice
    // "cyro", lightning "electro" and water "hydro". They have to stay spelled as the content has
    // them.
    ui->physicalSprite = ContentSprites::Get("element/physical");
    ui->fireSprite = ContentSprites::Get("element/pyro");
    ui->iceSprite = ContentSprites::Get("element/cyro");
    ui->imaginarySprite = ContentSprites::Get("element/imaginary");
    ui->quantumSprite = ContentSprites::Get("element/quantum");
    ui->windSprite = ContentSprites::Get("element/wind");
    ui->lightningSprite = ContentSprites::Get("element/electro");
    ui->dendroSprite = ContentSprites::Get("element/dendro");
    ui->anemoSprite = ContentSprites::Get("element/anemo");
    ui->geoSprite = ContentSprites::Get("element/geo");
    ui->waterSprite = ContentSprites::Get("element/hydro");

    // An invisible button over the whole screen, so a tap anywhere continues. It is made after
    // both reward panels, which puts it above their pictures.
    engine::Image* tap = UiBuilder::FillPanel(rewardObject, "ContinueButton", CLEAR);
    handler->gachaContinueButton = tap->gameObject->AddComponent<engine::Button>();
    handler->gachaContinueButton->targetGraphic = tap;

    GameObject* indicatorObject = UiBuilder::Fill(rewardObject, "FiveStarIndicator");
    auto* indicator = indicatorObject->AddComponent<GachaFiveStarIndicator>();
    auto* indicatorImage = indicatorObject->AddComponent<engine::Image>();
    // Transparent and open to taps, so the indicator's full-screen object does not get between the
    // player and the continue button.
    indicatorImage->color = Color(0, 0, 0, 0);
    indicatorImage->raycastTarget = false;
    GameObject* holder = UiBuilder::Centered(indicatorObject, "AnimationHolder", {0, 120}, {540, 400});
    // With blocksRaycasts off, the invisible catcher below takes no taps; turning it on lets the
    // catcher hold back those that fall within the holder's 540 by 400 area.
    holder->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    UiBuilder::Fill(holder, "InputCatcher")->AddComponent<engine::Image>()->color = CLEAR;
    // One position for each beam, measured from the holder's middle. The list has five values: a
    // smaller STAR_COUNT would not compile, and a larger one would leave the extra beams at 0.
    const float beamX[GachaFiveStarIndicator::STAR_COUNT] = {-160, -100, 0, 100, 160};
    for (int i = 0; i < GachaFiveStarIndicator::STAR_COUNT; ++i) {
        // Shafts of light behind the stars, bright in the middle and fading out.
        engine::Image* beam = UiBuilder::Centered(holder, "Beam", {beamX[i], 0}, {50, 1000})->AddComponent<engine::Image>();
        beam->sprite = ContentSprites::Get("warp/beam");
        beam->raycastTarget = false;
        indicator->starBackgrounds[static_cast<std::size_t>(i)] = beam;
    }
    // A second loop, so that every star is drawn over every beam; in a single loop a later beam
    // would cover the earlier stars. The stars all start in the middle of the holder, not on their
    // beams.
    for (int i = 0; i < GachaFiveStarIndicator::STAR_COUNT; ++i) {
        engine::Image* star = UiBuilder::Centered(holder, "Star", {0, 0}, {96, 96})->AddComponent<engine::Image>();
        star->sprite = ContentSprites::Get("warp/star-glow");
        star->raycastTarget = false;
        indicator->stars[static_cast<std::size_t>(i)] = star;
    }
    indicator->animationHolder = holder;
    // Only the holder is hidden, not the object with the indicator component, so the component can
    // work and switch the holder on itself.
    holder->SetActive(false);
    ui->fiveStarIndicator = indicator;

    // Made last within the reward object, so raising its alpha darkens the rewards and the
    // indicator alike. It lets taps through at any alpha.
    ui->blackCover = UiBuilder::FillPanel(rewardObject, "BlackCover", Color(0, 0, 0, 0));
    ui->blackCover->raycastTarget = false;
    rewardObject->SetActive(false);

    // A child of the canvas and not of the reward object, so Skip can be shown while the rewards
    // are still hidden, as during a cutscene.
    engine::Button* skip = UiBuilder::Button(canvas, "SkipButton", {420, 890, 110, 56}, UiBuilder::BUTTON_DARK, "Skip >>", 22);
    // Both the alpha of 0 and the inactive object hide the button, so showing it takes two steps:
    // activate it and raise the alpha.
    skip->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0;
    skip->gameObject->SetActive(false);
    handler->skipButton = skip;

    // The white image is opaque and its visibility comes from the canvas group's alpha alone. As
    // the canvas's last child it covers everything, Skip included.
    engine::Image* flash = UiBuilder::FillPanel(canvas, "RevealBlocker", Color::White());
    flash->raycastTarget = false;
    handler->uiBlocker = flash->gameObject->AddComponent<engine::CanvasGroup>();
    handler->uiBlocker->alpha = 0;
    handler->uiBlocker->blocksRaycasts = false;

    handler->rewardUI = ui;
    // Without a manager the reveal is still complete and returned, only not connected to any
    // rolls.
    if (gm) gm->rewardUI = ui;
    return ui;
}

// ---- Warp history ----

GameObject* WarpScreens::BuildHistory(engine::Scene& scene) {
    // Builds the history popup and returns its canvas, which is what the caller switches on to
    // open it. The panel component sits on the box and fills in the rows and numbers.
    GameObject* canvas = UiBuilder::Canvas(scene, "WarpHistory", 20);
    UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.6f));
    engine::Image* box = UiBuilder::Panel(canvas, "HistoryPanel", {30, 130, 480, 700}, Color(0.93f, 0.92f, 0.88f, 1));
    auto* panel = box->gameObject->AddComponent<GachaHistoryPanel>();
    GameObject* b = box->gameObject;
    UiBuilder::Label(b, "Title", {20, 630, 300, 56}, "Warp History", 34, TextAnchor::MiddleLeft, UiBuilder::INK);
    // Closing only hides the canvas, so the same popup can be opened again without rebuilding it.
    UiBuilder::Button(b, "CloseHistory", {400, 636, 64, 50}, UiBuilder::CANCEL, "X", 26, [canvas] { canvas->SetActive(false); });
    // No action is given here; the panel receives the button through its field, as it does the
    // reset button, whereas the page arrows call the panel directly.
    panel->toggleBannerTypeButton = UiBuilder::Button(b, "ToggleBannerType", {20, 574, 300, 48}, UiBuilder::BUTTON_DARK, "Characters / Light Cones", 20);
    for (int i = 0; i < 5; ++i) {
        // The rows go down from 500 in steps of 56, each 50 tall with a gap of 6: 500, 444, 388,
        // 332, 276. The last stays clear of the page buttons, which end at 250. itemNames
        // therefore runs from top to bottom.
        const float y = 500 - static_cast<float>(i) * 56;
        UiBuilder::Panel(b, "Row", {20, y, 440, 50}, Color(0.2f, 0.22f, 0.36f, 1))->raycastTarget = false;
        panel->itemNames.push_back(UiBuilder::Label(b, "Entry", {36, y, 420, 50}, "", 24, TextAnchor::MiddleLeft));
    }
    UiBuilder::Button(b, "PreviousPage", {20, 200, 90, 50}, UiBuilder::BUTTON_DARK, "<", 28, [panel] { panel->PreviousPage(); });
    panel->currentPageNumber = UiBuilder::Label(b, "PageNumber", {120, 200, 240, 50}, "1", 26, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Button(b, "NextPage", {370, 200, 90, 50}, UiBuilder::BUTTON_DARK, ">", 28, [panel] { panel->NextPage(); });
    // Makes a fixed caption with a number beneath it and returns only the number, the part the
    // panel updates. The columns at 20, 175 and 330 leave 15 units between boxes of 140.
    const auto stat = [&](const std::string& name, const std::string& caption, float x, float y) {
        UiBuilder::Label(b, name + "Caption", {x, y + 30, 140, 28}, caption, 16, TextAnchor::MiddleLeft, UiBuilder::INK);
        return UiBuilder::Label(b, name, {x, y, 140, 32}, "0", 26, TextAnchor::MiddleLeft, UiBuilder::INK);
    };
    panel->fiveStarPityCounter = stat("FiveStarPity", "5-star pity", 20, 130);
    panel->fourStarPityCounter = stat("FourStarPity", "4-star pity", 175, 130);
    panel->totalPulls = stat("TotalPulls", "Total warps", 20, 60);
    panel->numberOfWins = stat("Wins", "50/50 won", 175, 60);
    panel->averagePullsForFiveStar = stat("Average", "Warps a 5-star", 330, 60);
    // Takes the third column of the upper row, beside the two pity counters that it concerns.
    panel->resetPityButton = UiBuilder::Button(b, "ResetPity", {330, 130, 130, 50}, UiBuilder::CANCEL, "Reset pity", 18);
    canvas->SetActive(false);
    return canvas;
}

// ---- Pass converter ----

StarRailPassConverter* WarpScreens::BuildPassConverter(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "PassConverter", 30);
    // The converter and its view are two components on one canvas. The view needs the pointer set
    // below to reach the converter, while the Convert button calls the converter itself.
    auto* converter = canvas->AddComponent<StarRailPassConverter>();
    auto* view = canvas->AddComponent<PassConverterView>();
    view->converter = converter;
    UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.6f));
    GameObject* box = UiBuilder::Panel(canvas, "Box", {40, 330, 460, 300}, Color(0.93f, 0.92f, 0.88f, 1))->gameObject;
    UiBuilder::Label(box, "Title", {20, 230, 420, 50}, "Buy Star Rail Special Passes", 26, TextAnchor::MiddleCenter, UiBuilder::INK);
    view->specialPassAmountText = UiBuilder::Label(box, "Passes", {20, 180, 200, 40}, "0", 26, TextAnchor::MiddleLeft, UiBuilder::INK);
    view->stellarJadeAmountText = UiBuilder::Label(box, "Jade", {240, 180, 200, 40}, "0", 26, TextAnchor::MiddleRight, UiBuilder::INK);
    // The fill spans the track's height and value / max of its width; the handle rides on its end.
    GameObject* track = UiBuilder::Panel(box, "Slider", {40, 124, 380, 22}, Color(0.55f, 0.55f, 0.62f, 1))->gameObject;
    view->slider = track->AddComponent<engine::Slider>();
    // Passes are bought whole, so the slider must not stop at fractions.
    view->slider->wholeNumbers = true;
    engine::Image* fill = UiBuilder::FillPanel(track, "Fill", Color(0.26f, 0.45f, 0.9f, 1));
    // The fill and the knob let rays through, so a press on the bar reaches the track, which
    // carries the Slider.
    fill->raycastTarget = false;
    view->slider->fillRect = fill->rectTransform();
    // With the right anchor at 0 the fill starts with no width. A value of 3 out of 12 would put
    // the anchor at 0.25, which makes the fill 95 of the track's 380 units wide.
    view->slider->fillRect->anchorMax = {0, 1};
    GameObject* handle = UiBuilder::Centered(track, "Handle", {0, 0}, {40, 40});
    auto* handleRect = engine::RectTransform::Of(handle);
    // Anchored at the left end and half the track's height, the handle starts at zero like the
    // fill. At 40 units it stands out 9 above and below the 22 tall track.
    handleRect->anchorMin = handleRect->anchorMax = {0, 0.5f};
    engine::Image* knob = handle->AddComponent<engine::Image>();
    knob->sprite = ContentSprites::Get("ui/knob");
    knob->raycastTarget = false;
    view->slider->handleRect = handleRect;
    // Converting leaves the box open; only the Close button hides it.
    UiBuilder::Button(box, "Convert", {30, 24, 190, 64}, UiBuilder::CONFIRM, "Convert", 24, [converter] { converter->Convert(); });
    UiBuilder::Button(box, "CloseConverter", {240, 24, 190, 64}, UiBuilder::CANCEL, "Close", 24, [canvas] { canvas->SetActive(false); });
    canvas->SetActive(false);
    return converter;
}
