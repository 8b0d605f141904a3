/*
 * Assembles in code the widgets of a profile viewer and a screenshot overlay, together with the
 * banner page buttons that lead to them. BuildProfileScreen makes the input bar, the scrolling
 * button row and the card, then hands their pointers to a MihomoManager on the same root object.
 * Repeated items are not built up front: the Make functions are stored in the components as
 * factories that take a holder and return a new item. Areas read {x, y, width, height} in the
 * parent's space with y growing upwards, on a layout 540 wide and 960 high. Click handlers hold
 * raw pointers, and closing the profile hides its canvas without destroying it.
 */
#include "game/scenes/ProfileScreens.h"

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/account/PictureHolder.h"
#include "game/account/ScreenShotController.h"
#include "game/core/Utils.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/profile/MihomoInputHandler.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/MihomoUIDCache.h"
#include "game/profile/RelicScorer.h"
#include "game/profile/RelicSubStatUI.h"
#include "game/profile/ui/ArtifactSubstatUI.h"
#include "game/profile/ui/ArtifactUI.h"
#include "game/profile/ui/CharacterButtonRow.h"
#include "game/profile/ui/CharacterCard.h"
#include "game/profile/ui/CharacterClotheShowcase.h"
#include "game/profile/ui/MihomoShare.h"
#include "game/profile/ui/RelicUI.h"
#include "game/core/ui/UiBuilder.h"
#include "game/warp/collection/CharacterPanelBuilder.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using QuillFramework::Social::PictureHolder;
using QuillFramework::Social::ScreenShotController;

namespace {
const Color NIGHT{0.06f, 0.07f, 0.16f, 1};
const Color PANEL{0.1f, 0.11f, 0.24f, 0.92f};
const Color FIELD{0.94f, 0.94f, 0.96f, 1};
const Color DIM_TEXT{0.78f, 0.8f, 0.9f, 1};
const Color STAR{1, 0.83f, 0.36f, 1};
const Color TILE{0.12f, 0.13f, 0.27f, 0.95f};

constexpr float SMALL = 15;   // the smallest text on the screen
constexpr float NORMAL = 18;
// Six relics in two rows of three, the same cell for equipment tiles and rated cards.
constexpr engine::Vector2 RELIC_CELL{170, 160};

// Dark ink on the gold buttons: white on gold cannot be read.
engine::Button* GoldButton(GameObject* parent, const std::string& name, engine::Rect area, const std::string& caption, float size,
                           std::function<void()> onClick) {
    engine::Button* button = UiBuilder::Button(parent, name, area, UiBuilder::GOLD, caption, size, std::move(onClick));
    // The result is used without a check, so the button must have a Text under it. The colour is
    // set after creation because the caption is made inside UiBuilder::Button.
    button->gameObject->GetComponentInChildren<engine::Text>(true)->color = UiBuilder::INK;
    return button;
}

// The white tint leaves a sprite's own colours unchanged. Icons take no raycasts, so a click on
// one falls through to the button or panel behind it. Callers that know the picture set the sprite
// afterwards; the others leave it to the component that keeps the pointer.
engine::Image* Icon(GameObject* parent, const std::string& name, engine::Rect area) {
    engine::Image* image = UiBuilder::Panel(parent, name, area, Color::White());
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// Lays the stars out from left to right with a gap of 1. With x 88 and size 14 the step is 15, so
// five stars start at 88, 103, 118, 133 and 148 and end at 162, inside a tile 170 wide. A count of
// zero gives an empty list. The list keeps that order, so index 0 is the leftmost star.
std::vector<GameObject*> Stars(GameObject* parent, float x, float y, float size, int count) {
    std::vector<GameObject*> stars;
    for (int i = 0; i < count; ++i) {
        engine::Image* star = UiBuilder::Panel(parent, "Star", {x + static_cast<float>(i) * (size + 1), y, size, size}, STAR, ContentSprites::Get("star"));
        star->raycastTarget = false;
        stars.push_back(star->gameObject);
    }
    return stars;
}

// The icons of the profile viewer (scene values of the controller).
void SetIcons(MihomoManager* m) {
    // Shortens the table below. The chained assignments give two fields the same sprite, because
    // the manager has separate fields for relic and artifact pieces and for the two sets of stat
    // names. A new picture for one of a pair means splitting its line.
    auto g = [](const char* name) { return ContentSprites::Get(name); };
    m->swordIcon = g("profile/weapon-sword");
    m->claymoreIcon = g("profile/weapon-claymore");
    m->polearmIcon = g("profile/weapon-polearm");
    m->bowIcon = g("profile/weapon-bow");
    m->catalystIcon = g("profile/weapon-catalyst");
    m->relicHeadIcon = m->NecklaceIcon = g("profile/piece-head");
    m->relicHandsIcon = m->BracerIcon = g("profile/piece-hands");
    m->relicBodyIcon = m->DressIcon = g("profile/piece-body");
    m->relicFeetIcon = m->ShoesIcon = g("profile/piece-feet");
    // The sphere has no counterpart among the artifact fields, so this line sets one field where
    // the other pieces set two.
    m->relicSphereIcon = g("profile/piece-sphere");
    m->relicRopeIcon = m->RingIcon = g("profile/piece-rope");
    m->BaseAtkIcon = g("profile/stat-base-atk");
    m->FlatHpIcon = m->hpIcon = g("profile/stat-hp");
    m->FlatAtkIcon = m->atkIcon = g("profile/stat-atk");
    m->FlatDefIcon = m->defIcon = g("profile/stat-def");
    m->HpPercentIcon = g("profile/stat-hp-percent");
    m->AtkPercentIcon = g("profile/stat-atk-percent");
    m->DefPercentIcon = g("profile/stat-def-percent");
    m->spdIcon = g("profile/stat-spd");
    m->CritRateIcon = m->critRateIcon = g("profile/stat-crit-rate");
    m->CritDmgIcon = m->critDMGIcon = g("profile/stat-crit-dmg");
    m->EnergyRechargeIcon = m->energyRegenIcon = g("profile/stat-energy");
    m->HealingBonusIcon = m->outGoingHealingIcon = g("profile/stat-healing");
    m->ElementalMasteryIcon = g("profile/stat-mastery");
    m->breakEffectIcon = g("profile/stat-break");
    m->effectHitIcon = g("profile/stat-effect-hit");
    m->effectRESIcon = g("profile/stat-effect-res");
    m->PhysicalDmgBonusIcon = m->physicalBonusIcon = g("element/physical");
    m->PyroDmgBonusIcon = m->fireBonusIcon = g("element/pyro");
    m->ElectroDmgBonusIcon = m->lightningBonusIcon = g("element/electro");
    m->HydroDmgBonusIcon = g("element/hydro");
    m->AnemoDmgBonusIcon = g("element/anemo");
    // Wind has a picture of its own, unlike fire, lightning and ice, which share theirs with the
    // Pyro, Electro and Cryo fields.
    m->windBonusIcon = g("element/wind");
    m->CryoDmgBonusIcon = m->iceBonusIcon = g("element/cyro");
    m->GeoDmgBonusIcon = g("element/geo");
    m->DendroDmgBonusIcon = g("element/dendro");
    m->quantumBonusIcon = g("element/quantum");
    m->imaginaryBonusIcon = g("element/imaginary");
}

// ---- Templates ----

GameObject* MakeCharacterButton(GameObject* holder) {
    engine::Image* frame = UiBuilder::Panel(holder, "CharacterButton", {0, 0, 60, 60}, UiBuilder::BUTTON_DARK);
    // Clips the art to the frame. The art's pivot is changed later, which can push parts of the
    // picture past the 60 by 60 square.
    frame->gameObject->AddComponent<engine::Mask>();
    auto* button = frame->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    // The first child holds the character's art; the controller sets its sprite and pivot.
    engine::Image* art = UiBuilder::Centered(frame->gameObject, "Art", {0, 0}, {56, 56})->AddComponent<engine::Image>();
    art->preserveAspect = true;
    // The art covers nearly the whole button, 56 of 60 units each way. Without this it would be
    // the graphic hit by the pointer, not the frame that the button uses as its target.
    art->raycastTarget = false;
    return frame->gameObject;
}

// Used as a factory by ArtifactUI through SubStatPrefabUI. The x and y of the row's area do not
// matter, since the grid in the holder places it; its size equals the grid's cell of 168 by 22.
ArtifactSubstatUI* MakeSubstat(GameObject* holder) {
    // One a line: the short name beside each value needs the tile's width. Four lines fill the grid.
    GameObject* row = UiBuilder::Rect(holder, "Substat", {0, 0, 168, 22});
    auto* ui = row->AddComponent<ArtifactSubstatUI>();
    ui->SubstatIcon = Icon(row, "Icon", {0, 4, 14, 14});
    ui->SubstatValue = UiBuilder::Label(row, "Value", {18, 0, 150, 22}, "", SMALL, TextAnchor::MiddleLeft);
    ui->SubstatValue->enableWordWrapping = false;
    return ui;
}

// Factory for one equipment tile, stored in CharacterCard::ArtifactUIPrefab. From the top down it
// stacks the piece icon, level and stars at y 132, the main stat at 102, and the substat grid from
// 94 down to 4. Texts start empty and the icons without a sprite; the caller gets the ArtifactUI
// through which they are reached.
ArtifactUI* MakeArtifactTile(GameObject* holder) {
    engine::Image* tile = UiBuilder::Panel(holder, "ArtifactUI", {0, 0, RELIC_CELL.x, RELIC_CELL.y}, TILE);
    tile->raycastTarget = false;
    GameObject* go = tile->gameObject;
    auto* ui = go->AddComponent<ArtifactUI>();
    ui->MainArtifactIcon = Icon(go, "PieceIcon", {4, 132, 24, 24});
    ui->RefineLevel = UiBuilder::Label(go, "RefineLevel", {30, 132, 40, 24}, "", SMALL, TextAnchor::MiddleLeft);
    ui->StarList = Stars(go, 88, 137, 14, 5);
    ui->MainArtifactStatIcon = Icon(go, "MainStatIcon", {4, 102, 24, 24});
    ui->MainArtifactStats = UiBuilder::Label(go, "MainStat", {32, 102, 134, 24}, "", 20, TextAnchor::MiddleLeft, STAR);
    GameObject* grid = UiBuilder::Rect(go, "GridStatHolder", {2, 4, 168, 90});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {168, 22};
    // One fixed column makes the substats stack. Four rows of 22 take 88 of the holder's 90, so a
    // taller cell or any real spacing would push the fourth row out of the tile.
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 1;
    ui->GridStatHolder = grid;
    // Stores the function itself, not a row. Rows come into being when it is called with a holder,
    // so a tile starts with no substats.
    ui->SubStatPrefabUI = MakeSubstat;
    return ui;
}

// Factory for one substat line of a rated card, stored in RelicUI::subStatUIPrefab. The name's box
// ends at 122 and the value's starts at 112, so they overlap by 10. The texts stay apart because
// the name is aligned left and the value right; keep those alignments if the widths change.
RelicSubStatUI* MakeRelicRow(GameObject* holder) {
    GameObject* row = UiBuilder::Rect(holder, "RelicSubStat", {0, 0, 164, 18});
    auto* ui = row->AddComponent<RelicSubStatUI>();
    ui->statIcon = Icon(row, "Icon", {0, 2, 14, 14});
    ui->statName = UiBuilder::Label(row, "Name", {16, 0, 106, 18}, "", RelicSubStatUI::NAME_FONT_SIZE, TextAnchor::MiddleLeft);
    ui->statName->enableWordWrapping = false;
    ui->statValue = UiBuilder::Label(row, "Value", {112, 0, 52, 18}, "", SMALL, TextAnchor::MiddleRight);
    ui->statValue->enableWordWrapping = false;
    return ui;
}

// The main stat's row: the name on the whole width, the value below it at the right, where the row's
// larger scale has room.
RelicSubStatUI* MakeMainStatRow(GameObject* holder) {
    // The component goes on the holder itself, where MakeRelicRow makes a child row for it. A
    // holder therefore serves for one main stat, and the caller must pass a fresh rect of 164 by
    // 38.
    auto* ui = holder->AddComponent<RelicSubStatUI>();
    ui->statIcon = Icon(holder, "Icon", {0, 20, 17, 17});
    ui->statName = UiBuilder::Label(holder, "Name", {21, 18, 143, 20}, "", RelicSubStatUI::NAME_FONT_SIZE, TextAnchor::MiddleLeft);
    ui->statName->enableWordWrapping = false;
    ui->statValue = UiBuilder::Label(holder, "Value", {60, 0, 100, 20}, "", 17, TextAnchor::MiddleRight);
    ui->statValue->enableWordWrapping = false;
    // Grows from its right edge, so it stays inside the card.
    ui->statValue->rectTransform()->pivot = {1, 0.5f};
    // Moving the pivot changes which point of the label the position refers to, so the position is
    // given anew. The label's area is {60, 0, 100, 20}; its right edge is at 60 + 100 = 160 and
    // its middle at 20 / 2 = 10. Without this line the label would move away from that area.
    ui->statValue->rectTransform()->anchoredPosition = {160, 10};
    return ui;
}

// Factory for one rated card, stored in CharacterCard::relicUIPrefab. It has the same cell size as
// the equipment tile, so both kinds fit the same grid. The substat holder fills y 1 to 73, the
// main stat 73 to 111, and the level, rank and piece name lie above.
RelicUI* MakeRelicCard(GameObject* holder) {
    engine::Image* card = UiBuilder::Panel(holder, "RelicUI", {0, 0, RELIC_CELL.x, RELIC_CELL.y}, TILE);
    card->raycastTarget = false;
    GameObject* go = card->gameObject;
    auto* ui = go->AddComponent<RelicUI>();
    ui->pieceIcon = Icon(go, "PieceIcon", {3, 140, 18, 18});
    ui->pieceName = UiBuilder::Label(go, "PieceName", {23, 138, 146, 22}, "", SMALL, TextAnchor::MiddleLeft);
    ui->pieceName->enableWordWrapping = false;
    ui->pieceLevel = UiBuilder::Label(go, "PieceLevel", {6, 113, 60, 22}, "", SMALL, TextAnchor::MiddleLeft);
    ui->relicRank = UiBuilder::Label(go, "Rank", {90, 110, 74, 30}, "", 24, TextAnchor::MiddleRight);
    ui->mainStatUI = MakeMainStatRow(UiBuilder::Rect(go, "MainStat", {3, 73, 164, 38}));
    GameObject* subs = UiBuilder::Rect(go, "SubStatHolder", {3, 1, 164, 72});
    auto* layout = subs->AddComponent<engine::VerticalLayoutGroup>();
    // Four rows of 18 fill the holder's 72 exactly, which leaves nothing for gaps.
    layout->spacing = 0;
    ui->subStatHolder = subs;
    ui->subStatUIPrefab = MakeRelicRow;
    // The keys are the rank texts themselves, so they have to match the scorer's spelling to the
    // letter; "S+" and "S" are separate entries. A new rank needs an entry here to have a colour.
    ui->rankColors = {{"S+", Utils::HexToColor("#ffcf3f")}, {"S", Utils::HexToColor("#ff9f43")}, {"A", Utils::HexToColor("#c084fc")},
                      {"B", Utils::HexToColor("#60a5fa")},  {"C", Utils::HexToColor("#4ade80")}, {"D", Utils::HexToColor("#9ca3af")},
                      {"E", Utils::HexToColor("#f87171")}};
    return ui;
}

// Makes a whole line but returns just the value label, the one part that changes later. The icon
// and title are fixed here. The line object gets "Row" after its name because the plain name goes
// to the label. The "0" stands until the card writes a value.
engine::Text* StatRow(GameObject* parent, const std::string& name, float y, const std::string& title, const char* icon) {
    GameObject* row = UiBuilder::Rect(parent, name + "Row", {0, y, 338, 22});
    Icon(row, "Icon", {0, 2, 18, 18})->sprite = ContentSprites::Get(icon);
    UiBuilder::Label(row, "Title", {24, 0, 190, 22}, title, NORMAL, TextAnchor::MiddleLeft, DIM_TEXT)->enableWordWrapping = false;
    return UiBuilder::Label(row, name, {214, 0, 120, 22}, "0", NORMAL, TextAnchor::MiddleRight);
}

// ---- The showcase beside the card ----

CharacterClotheShowcase* BuildShowcase(GameObject* card, CharacterCard* c, GameObject* charactersPanel) {
    // The area holds two full-size views on top of each other, the splash art and the dressed
    // doll. The showcase gets both as objects so that it can swap them.
    GameObject* area = UiBuilder::Rect(card, "Showcase", {8, 470, 180, 258});
    auto* showcase = area->AddComponent<CharacterClotheShowcase>();
    // The card and the collection's canvas are passed on as they come. Links leaves
    // charactersPanel null by default, and nothing here checks it.
    showcase->card = c;
    showcase->characterPanel = charactersPanel;

    GameObject* splash = UiBuilder::Fill(area, "CharacterSplashArt");
    c->characterSplashArt = UiBuilder::Centered(splash, "Art", {0, 0}, {176, 254})->AddComponent<engine::Image>();
    c->characterSplashArt->preserveAspect = true;
    c->characterSplashArt->raycastTarget = false;
    showcase->characterSplashArt = splash;

    GameObject* dressed = UiBuilder::Fill(area, "CharacterWithClothes");
    // The doll's own frame, so the copied layers land where they are on the doll.
    auto* frame = CharacterPanelBuilder::AddRect(dressed, "Doll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                 {CharacterPanelBuilder::DOLL_WIDTH, CharacterPanelBuilder::DOLL_HEIGHT});
    // The scale shrinks the frame with all its layers. Resizing the frame instead would break the
    // match between the layers' positions, which are laid out for DOLL_WIDTH by DOLL_HEIGHT, and
    // the doll they are copied from.
    frame->localScale = {0.78f, 0.78f, 1};
    const auto layers = CharacterPanelBuilder::AddDollLayers(frame->gameObject);
    // The showcase keeps a pointer to each layer, so a layer added to the doll builder needs a
    // field and a line here as well to be shown on this copy.
    showcase->headBack = layers.headBack;
    showcase->bodyBack = layers.bodyBack;
    showcase->legBack = layers.legBack;
    showcase->skinImage = layers.skinImage;
    showcase->leg = layers.leg;
    showcase->shoes = layers.shoes;
    showcase->body = layers.body;
    showcase->faceBack = layers.faceBack;
    showcase->face = layers.face;
    showcase->glasses = layers.glasses;
    showcase->head = layers.head;
    showcase->eye = layers.eye;
    showcase->eyeAnimator = layers.eyeAnimator;
    // The splash art stays active, so the art is the first view and the two never start out
    // overlapping.
    dressed->SetActive(false);
    showcase->characterWithClothes = dressed;

    // The button belongs to the card and not to the area, so it lies outside both views. It spans
    // y 436 to 468, just below the area's lower edge at 470. The lambda holds a raw pointer to the
    // showcase, which lives under the same card.
    showcase->switchViewButton = UiBuilder::Button(card, "SwitchView", {8, 436, 180, 32}, UiBuilder::BUTTON_DARK, "Art / Outfit", NORMAL,
                                                   [showcase] { showcase->SwitchView(); });
    return showcase;
}

// ---- The character card ----

CharacterCard* BuildCard(GameObject* panel, const ProfileScreens::Links& links, RelicScorer* scorer) {
    // The component sits on the panel that the caller hides and shows, and it gets its pointers
    // piece by piece as the children are made. The caller has to keep the panel 540 by 770 for the
    // numbers below to fit.
    auto* c = panel->AddComponent<CharacterCard>();
    // Covers the whole panel, so it is made before the widgets that have to show over it. It takes
    // no raycasts, which leaves clicks to them.
    c->background = UiBuilder::FillPanel(panel, "Background", Color(0.58f, 0.58f, 0.58f, CharacterCard::BACKGROUND_ALPHA));
    c->background->raycastTarget = false;
    c->emptySprite = ContentSprites::Get("empty-sprite");
    c->gachaRewardUI = links.rewardUI;
    c->relicScorer = scorer;

    c->userName = UiBuilder::Label(panel, "UserName", {10, 734, 330, 32}, "", 22, TextAnchor::MiddleLeft);
    c->userName->enableWordWrapping = false;
    // These two sizes repeat the ones the labels are created with, 22 for the user name and SMALL
    // for the two set names. Change the label and the number together.
    c->userNameFontSize = 22;
    c->relicSetFontSize = SMALL;
    c->userLevel = UiBuilder::Label(panel, "UserLevel", {430, 734, 100, 32}, "", NORMAL, TextAnchor::MiddleRight, DIM_TEXT);

    BuildShowcase(panel, c, links.charactersPanel);

    GameObject* right = UiBuilder::Rect(panel, "Details", {196, 470, 338, 258});
    c->characterName = UiBuilder::Label(right, "CharacterName", {0, 224, 338, 34}, "", 21, TextAnchor::MiddleLeft);
    c->characterName->enableWordWrapping = false;
    c->characterElement = Icon(right, "Element", {0, 190, 30, 30});
    c->characterElementName = UiBuilder::Label(right, "ElementName", {34, 188, 100, 34}, "", SMALL, TextAnchor::MiddleLeft);
    c->characterElementName->enableWordWrapping = false;
    // The card never fills the path; it sits under the element's name.
    c->characterPath = Icon(right, "Path", {34, 190, 30, 30});
    // Places a title and, directly after it, the level label that it returns. Basic starts at 140
    // with a title of 42, so its level spans 182 to 210. Skill follows at 216 and ends at 278; Ult
    // starts at 284 and ends at 284 + 26 + 28 = 338, the full width of the details. A wider title
    // therefore means moving its neighbours.
    auto skill = [&](const char* title, float x, float titleWidth) {
        UiBuilder::Label(right, std::string(title) + "Title", {x, 188, titleWidth, 34}, title, SMALL, TextAnchor::MiddleLeft, DIM_TEXT);
        return UiBuilder::Label(right, std::string(title) + "Level", {x + titleWidth, 188, 28, 34}, "-", 20, TextAnchor::MiddleLeft);
    };
    c->basicATKLevel = skill("Basic", 140, 42);
    c->skillLevel = skill("Skill", 216, 34);
    c->ultimateLevel = skill("Ult", 284, 26);

    GameObject* stats = UiBuilder::Rect(right, "Stats", {0, 0, 338, 186});
    // The lines step down by 23, their height of 22 plus a gap of 1, from 161 to 0. The bonus line
    // takes the slot at 23, so a further stat needs a new spacing or a taller holder.
    c->HP = StatRow(stats, "HP", 161, "HP", "profile/stat-hp");
    c->ATK = StatRow(stats, "ATK", 138, "ATK", "profile/stat-atk");
    c->DEF = StatRow(stats, "DEF", 115, "DEF", "profile/stat-def");
    c->SPD = StatRow(stats, "SPD", 92, "SPD", "profile/stat-spd");
    c->CritRate = StatRow(stats, "CritRate", 69, "CRIT Rate", "profile/stat-crit-rate");
    c->CritDMG = StatRow(stats, "CritDMG", 46, "CRIT DMG", "profile/stat-crit-dmg");
    // Built by hand because its icon and title depend on the character, so the card needs pointers
    // to all three parts. StatRow fixes the first two and returns only the value.
    GameObject* bonus = UiBuilder::Rect(stats, "DMGBonusRow", {0, 23, 338, 22});
    c->DMGBonusIcon = Icon(bonus, "Icon", {0, 2, 18, 18});
    c->DMGBonusTitle = UiBuilder::Label(bonus, "Title", {24, 0, 190, 22}, "", NORMAL, TextAnchor::MiddleLeft, DIM_TEXT);
    c->DMGBonusTitle->enableWordWrapping = false;
    c->DMGBonus = UiBuilder::Label(bonus, "DMGBonus", {214, 0, 120, 22}, "", NORMAL, TextAnchor::MiddleRight);
    c->EnergyRegen = StatRow(stats, "EnergyRegen", 0, "Energy Regen", "profile/stat-energy");

    GameObject* eidolons = UiBuilder::Rect(panel, "Eidolons", {196, 434, 338, 36});
    // Six buttons at a step of 48 put the last one at 240 to 276, well within the row's 338.
    for (int i = 0; i < 6; ++i) {
        engine::Image* image = UiBuilder::Panel(eidolons, "Eidolon" + std::to_string(i + 1), {static_cast<float>(i) * 48, 0, 36, 36}, Color::White());
        image->preserveAspect = true;
        image->gameObject->AddComponent<engine::Button>()->targetGraphic = image;
        auto* e = image->gameObject->AddComponent<EidolonButton>();
        // The index counts from 1 while the list counts from 0: eidolonButtons[0] carries index 1
        // and the mark "E1".
        e->eidolonIndex = i + 1;
        e->lockedSprite = ContentSprites::Get("warp/eidolon-locked");
        e->unlockedSprite = ContentSprites::Get("warp/eidolon-unlocked");
        // The pictures are plain discs: the number is written, as in the collection.
        e->mark = UiBuilder::Label(image->gameObject, "Mark", {0, 0, 36, 36}, "E" + std::to_string(i + 1), SMALL, TextAnchor::MiddleCenter);
        e->mark->enableWordWrapping = false;
        e->mark->raycastTarget = false;
        // Every button starts out locked; both sprites are kept on the component so that it can
        // change the picture later.
        image->sprite = e->lockedSprite;
        c->eidolonButtons.push_back(e);
    }

    GameObject* weapon = UiBuilder::Panel(panel, "Weapon", {8, 364, 524, 66}, TILE)->gameObject;
    c->weaponIcon = Icon(weapon, "WeaponIcon", {6, 5, 56, 56});
    c->weaponName = UiBuilder::Label(weapon, "WeaponName", {70, 40, 300, 24}, "", 19, TextAnchor::MiddleLeft);
    c->weaponName->enableWordWrapping = false;
    c->WeaponRefinementLevel = UiBuilder::Label(weapon, "Refinement", {70, 19, 40, 22}, "", NORMAL, TextAnchor::MiddleLeft, STAR);
    c->WeaponLevel = UiBuilder::Label(weapon, "WeaponLevel", {112, 19, 96, 22}, "", NORMAL, TextAnchor::MiddleLeft);
    c->WeaponStarList = Stars(weapon, 70, 3, 15, 5);
    // Makes a hidden row and returns it, and writes its icon and text through the two pointers.
    // The card thus gets three fields from one call: the row to show or hide, and the parts to
    // fill. The rows span 214 to 364 and 370 to 520, inside the panel's 524.
    auto weaponStat = [&](float x, engine::Image** icon, engine::Text** text) {
        GameObject* row = UiBuilder::Rect(weapon, "WeaponStat", {x, 19, 150, 24});
        *icon = Icon(row, "Icon", {0, 2, 20, 20});
        *text = UiBuilder::Label(row, "Value", {24, 0, 126, 24}, "", NORMAL, TextAnchor::MiddleLeft);
        row->SetActive(false);
        return row;
    };
    c->WeaponStat1 = weaponStat(214, &c->WeaponStatIcon1, &c->WeaponStatText1);
    c->WeaponStat2 = weaponStat(370, &c->WeaponStatIcon2, &c->WeaponStatText2);

    GameObject* sets = UiBuilder::Rect(panel, "RelicSets", {8, 334, 524, 26});
    // Groups both set names under one object, so they can be hidden together. Each name also has
    // its own object, so one can be left out alone. Their widths add up to 234 + 2 + 234 = 470,
    // which leaves 4 before the button at 474.
    c->relicSetText = UiBuilder::Rect(sets, "RelicSetText", {0, 0, 470, 26});
    c->Artifact1 = UiBuilder::Rect(c->relicSetText, "Artifact1", {0, 0, 234, 26});
    c->ArtifactName1 = UiBuilder::Label(c->Artifact1, "Name", {0, 0, 234, 26}, "", SMALL, TextAnchor::MiddleLeft, Color(0.55f, 0.95f, 0.6f, 1));
    c->Artifact2 = UiBuilder::Rect(c->relicSetText, "Artifact2", {236, 0, 234, 26});
    c->ArtifactName2 = UiBuilder::Label(c->Artifact2, "Name", {0, 0, 234, 26}, "", SMALL, TextAnchor::MiddleLeft, Color(0.55f, 0.95f, 0.6f, 1));
    c->showRelicIcon = Icon(sets, "ShowRelicIcon", {0, 1, 24, 24})->gameObject;
    c->showRelicIcon->GetComponent<engine::Image>()->sprite = ContentSprites::Get("profile/piece-body");
    // The icon lies over the left end of the set names, so one of them has to be hidden. The names
    // are the starting view.
    c->showRelicIcon->SetActive(false);
    UiBuilder::Button(sets, "ToggleRelicSet", {474, 0, 50, 26}, UiBuilder::BUTTON_DARK, "Sets", SMALL, [c] { c->ToggleRelicSet(); });

    // The size follows from the cells: three of 170 with two gaps of 7 make 524, and two of 160
    // with one gap of 6 make 326. Six tiles fill it exactly; a seventh would start a third row
    // outside the holder.
    GameObject* tiles = UiBuilder::Rect(panel, "ArtifactUIHolder", {8, 4, 524, 326});
    auto* tileGrid = tiles->AddComponent<engine::GridLayoutGroup>();
    tileGrid->cellSize = {RELIC_CELL.x, RELIC_CELL.y};
    tileGrid->spacing = {7, 6};
    tileGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    tileGrid->constraintCount = 3;
    c->ArtifactUIHolder = tiles;
    c->ArtifactUIPrefab = MakeArtifactTile;

    // Takes the same area as the equipment tiles. It starts inactive so that the two grids are not
    // drawn over each other; whatever shows one has to hide the other.
    GameObject* relics = UiBuilder::Rect(panel, "RelicSlotsHolder", {8, 4, 524, 326});
    auto* relicGrid = relics->AddComponent<engine::GridLayoutGroup>();
    relicGrid->cellSize = {RELIC_CELL.x, RELIC_CELL.y};
    relicGrid->spacing = {7, 6};
    relicGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    relicGrid->constraintCount = 3;
    relics->SetActive(false);
    c->relicSlotsHolder = relics;
    c->relicUIPrefab = MakeRelicCard;
    return c;
}

engine::InputField* BuildUidField(GameObject* parent) {
    engine::Image* back = UiBuilder::Panel(parent, "UIDInput", {10, 904, 262, 46}, FIELD);
    auto* field = back->gameObject->AddComponent<engine::InputField>();
    field->targetGraphic = back;
    // The typed text and the placeholder share one area, so the hint stands where the input will
    // appear. The dark ink is needed on the light field.
    field->textComponent = UiBuilder::Label(back->gameObject, "Text", {10, 0, 242, 46}, "", 22, TextAnchor::MiddleLeft, UiBuilder::INK);
    field->placeholder = UiBuilder::Label(back->gameObject, "Placeholder", {10, 0, 242, 46}, "Enter UID", 20, TextAnchor::MiddleLeft,
                                          Color(0.45f, 0.45f, 0.5f, 1));
    return field;
}

engine::Dropdown* BuildDropdown(GameObject* parent) {
    engine::Image* back = UiBuilder::Panel(parent, "UIDDropdown", {10, 852, 520, 44}, UiBuilder::BUTTON_DARK);
    auto* dropdown = back->gameObject->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = back;
    dropdown->captionText = UiBuilder::Label(back->gameObject, "Caption", {12, 0, 470, 44}, "", NORMAL, TextAnchor::MiddleLeft);
    // Plain decoration: no field of the dropdown points to it. The caption ends at 482, two units
    // before it.
    UiBuilder::Label(back->gameObject, "Arrow", {484, 0, 30, 44}, "v", NORMAL, TextAnchor::MiddleCenter, DIM_TEXT);
    dropdown->itemHeight = 48;
    dropdown->fontSize = 20;
    return dropdown;
}
}  // namespace

GameObject* ProfileScreens::BuildProfileScreen(engine::Scene& scene, const Links& links) {
    GameObject* canvas = UiBuilder::Canvas(scene, "ProfileScreen", 8);
    UiBuilder::FillPanel(canvas, "Backdrop", NIGHT);
    GameObject* root = UiBuilder::Fill(canvas, "MihomoManager");
    // The helpers share the root object with the manager, which is added at the end, once the card
    // and the button row exist to be handed to it.
    root->AddComponent<MihomoUIDCache>();
    auto* input = root->AddComponent<MihomoInputHandler>();
    auto* scorer = root->AddComponent<RelicScorer>();

    UiBuilder::Panel(root, "Bar", {0, 844, 540, 116}, PANEL)->raycastTarget = false;
    input->uidInputField = BuildUidField(root);
    input->uidDropdown = BuildDropdown(root);

    // A profile can show more characters than the width holds: the row scrolls sideways in its view.
    engine::Image* view = UiBuilder::Panel(root, "CharacterButtonsView", {10, 776, 520, 62}, Color(0, 0, 0, 0));
    // The view is a fully transparent panel, there to give the mask and the scrolling an area
    // without drawing a colour of its own. Buttons that run past its 520 units are cut off.
    view->gameObject->AddComponent<engine::Mask>();
    auto* scroll = view->gameObject->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // The content starts with no width, as the number of buttons is unknown until a profile is
    // loaded. It is the holder that the manager receives below.
    GameObject* buttons = UiBuilder::Rect(view->gameObject, "CharacterButtons", {0, 2, 0, 60});
    scroll->content = engine::RectTransform::Of(buttons);
    auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 6;
    auto* fit = buttons->AddComponent<CharacterButtonRow>();
    fit->scroll = scroll;
    // This is a copy, so the layout's spacing has to be set first and a later change to it would
    // not reach this component.
    fit->spacing = row->spacing;
    engine::Text* notice = UiBuilder::Label(root, "EmptyProfileNotice", {10, 776, 520, 62}, MihomoManager::HINT_TEXT, 20,
                                            TextAnchor::MiddleCenter, DIM_TEXT);

    GameObject* cardPanel = UiBuilder::Rect(root, "CharacterCardPanel", {0, 0, 540, 770});
    CharacterCard* card = BuildCard(cardPanel, links, scorer);
    // Hidden only after it is complete. The manager holds the panel and with it the means to show
    // the card; until then the notice fills the button row's strip.
    cardPanel->SetActive(false);

    auto* manager = root->AddComponent<MihomoManager>();
    manager->characterCardPanel = cardPanel;
    manager->characterCard = card;
    // Also a factory: calling it with the row's holder gives one new button, with the art as its
    // first child.
    manager->characterButtonPrefab = MakeCharacterButton;
    manager->characterButtonsHolder = buttons;
    manager->emptyProfileNotice = notice;
    SetIcons(manager);

    // Made after the manager, because the click handler captures its pointer.
    GoldButton(root, "EnterUID", {280, 904, 120, 46}, "Search", 22, [manager] { manager->EnterUID(); });
    // The share bar: a bar of its own, so the share keeps running while its buttons are hidden.
    GameObject* shareBar = UiBuilder::Rect(root, "ShareBar", {0, 904, 540, 46});
    auto* share = shareBar->AddComponent<MihomoShare>();
    // No click handler is passed here, unlike for the exit button; the component gets the pointer
    // to the button instead.
    share->shareButton = UiBuilder::Button(shareBar, "ShareProfile", {408, 0, 66, 46}, UiBuilder::BUTTON_DARK, "Share", NORMAL);
    // Hides the canvas and destroys nothing, so the same screen can be opened again with its
    // contents as they were.
    share->exitButton = UiBuilder::Button(shareBar, "ExitProfile", {480, 0, 50, 46}, UiBuilder::CANCEL, "X", 24, [canvas] { canvas->SetActive(false); });
    // Covers exactly the two buttons, from 408 to 530, and can take their place when they are
    // hidden. It starts inactive so that the buttons can be seen.
    engine::Image* icon = UiBuilder::Panel(shareBar, "GameShareIcon", {408, 0, 122, 46}, Color(0.95f, 0.8f, 0.4f, 1));
    icon->raycastTarget = false;
    UiBuilder::Label(icon->gameObject, "Name", {0, 0, 122, 46}, "Zippy Twirler", SMALL, TextAnchor::MiddleCenter, UiBuilder::INK);
    icon->gameObject->SetActive(false);
    share->gameShareIcon = icon->gameObject;
    return canvas;
}

// Builds the overlay with or without a banner page. With null the preview card is still made, but
// the controller's gameNameUI and shareButton are not set here.
GameObject* ProfileScreens::BuildScreenshotPreview(engine::Scene& scene, GameObject* bannerPage) {
    GameObject* canvas = UiBuilder::Canvas(scene, "ScreenShotOverlay", 55);
    auto* controller = canvas->AddComponent<ScreenShotController>();
    auto* animator = canvas->AddComponent<engine::Animator>();
    // Both states use this one clip, which has a length of 0.3 but no motion added to it. The
    // states differ by name and by the trigger that leads to them: TakeScreenshot to Shown and
    // CancelScreenshot to Idle. The trigger and state names are plain strings and must stay the
    // same wherever they are used.
    engine::AnimationClip still;
    still.name = "Still";
    still.length = 0.3f;
    animator->AddState("Idle", still);
    animator->AddState("Shown", still);
    animator->SetDefaultState("Idle");
    animator->AddTransition("", "Shown", "TakeScreenshot");
    animator->AddTransition("", "Idle", "CancelScreenshot");
    controller->screenShotAnimator = animator;
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    // The overlay's canvas stays active and covers the screen. Until the controller changes the
    // group, these two settings keep its buttons dead and let clicks through to the screens below.
    group->interactable = false;
    group->blocksRaycasts = false;
    controller->screenShotCanvasGroup = group;

    GameObject* card = UiBuilder::Fill(canvas, "PictureHolder");
    auto* holder = card->AddComponent<PictureHolder>();
    UiBuilder::FillPanel(card, "Dim", Color(0, 0, 0, 0.7f));
    holder->border = UiBuilder::Panel(card, "Border", {94, 206, 352, 616}, Color(0.95f, 0.92f, 0.85f, 1));
    holder->border->raycastTarget = false;
    // The size keeps the screen's shape: 320 * 960 / 540 is about 569. The border shows 16 units
    // at the left, right and bottom, and 822 - 791 = 31 at the top.
    holder->image = UiBuilder::Panel(card, "Picture", {110, 222, 320, 569}, Color::White());
    holder->image->raycastTarget = false;
    holder->emptySprite = ContentSprites::Get("empty-sprite");
    holder->cancelButton = UiBuilder::Button(card, "CancelScreenshot", {94, 130, 170, 60}, UiBuilder::CANCEL, "Cancel", 22, [controller] { controller->Cancel(); });
    holder->shareButton = GoldButton(card, "ShareScreenshot", {276, 130, 170, 60}, "Share", 22, [controller] { controller->Share(); });
    controller->pictureHolder = holder;

    if (bannerPage) {
        // Over the free strip between the price tag and the four-star pictures, so the name covers nothing.
        engine::Text* name = UiBuilder::Label(bannerPage, "GameNameUI", {140, 213, 390, 32}, ScreenShotController::productName, 26);
        // The limit equals the size the label is created with, so the text may be made smaller to
        // fit its 390 units but not larger.
        name->gameObject->AddComponent<FitTextToBox>()->maxSize = 26;
        controller->gameNameUI = name->gameObject;
        // Kept off the normal banner page; the controller holds the pointer to turn it on.
        controller->gameNameUI->SetActive(false);
        // Left, under the banner list and above the Profile and Shop buttons.
        if (engine::Transform* t = Utils::FindDeepChild(bannerPage->transform(), "BannerPage")) {
            // The button goes on the child named "BannerPage". Without such a child no button is
            // made, and the controller's shareButton is left as it was.
            engine::Button* shot = UiBuilder::Button(t->gameObject, "TakeScreenshot", {10, 298, 120, 44}, UiBuilder::BUTTON_DARK, "Screenshot", 18,
                                                     [controller] { controller->TakeGachaScreenShot(); });
            controller->shareButton = shot->gameObject;
        }
    }
    return canvas;
}

GameObject* ProfileScreens::Build(engine::Scene& scene, const Links& links) {
    GameObject* profile = BuildProfileScreen(scene, links);
    // BuildProfileScreen returns an active canvas, so the hiding is done here. A caller that uses
    // it directly gets a visible screen.
    profile->SetActive(false);
    BuildScreenshotPreview(scene, links.bannerPage);
    // The button needs both a banner page and a child named "Pulls". If either is lacking, the
    // profile is still built and returned, and the caller has to activate it by other means.
    if (links.bannerPage)
        if (engine::Transform* t = Utils::FindDeepChild(links.bannerPage->transform(), "Pulls"))
            GoldButton(t->gameObject, "OpenProfile", {10, 246, 120, 44}, "Profile", 22, [profile] { profile->SetActive(true); });
    return profile;
}
