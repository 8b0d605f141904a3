/*
 * Assembles two canvases in code: the profile viewer, and the overlay that previews a screenshot
 * before it is shared. Helper functions create the widgets and store pointers to them in the
 * fields of the card, showcase and manager components, which fill them with data later. Repeated
 * pieces such as character buttons, artifact tiles and relic rows are handed over as functions, to
 * be called once per item. Construction order matters throughout: a component must exist before a
 * callback captures it, and back layers must be created before front ones. Build is the entry
 * point and hooks the viewer to the banner page when there is one.
 */
#include "game/profile/ui/ProfileScreenBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/account/PictureHolder.h"
#include "game/account/ScreenShotController.h"
#include "game/core/Utils.h"
#include "game/profile/MihomoInputHandler.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/MihomoUIDCache.h"
#include "game/profile/RelicScorer.h"
#include "game/profile/RelicSubStatUI.h"
#include "game/profile/ui/ArtifactSubstatUI.h"
#include "game/profile/ui/ArtifactUI.h"
#include "game/profile/ui/CharacterCard.h"
#include "game/profile/ui/CharacterClotheShowcase.h"
#include "game/profile/ui/MihomoShare.h"
#include "game/profile/ui/RelicUI.h"
#include "game/scenes/UiBuilder.h"
#include "game/warp/collection/CharacterPanelBuilder.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/warp/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using QuillFramework::Social::PictureHolder;
using QuillFramework::Social::ScreenShotController;

namespace {
const Color NIGHT{0.06f, 0.07f, 0.16f, 1};
// The alpha below one lets a little of the backdrop through.
const Color PANEL{0.1f, 0.11f, 0.24f, 0.92f};
const Color FIELD{0.94f, 0.94f, 0.96f, 1};
const Color BUTTON{0.86f, 0.78f, 0.55f, 1};
const Color BUTTON_DARK{0.2f, 0.24f, 0.42f, 1};
const Color CLOSE{0.8f, 0.32f, 0.3f, 1};
const Color INK{0.1f, 0.1f, 0.16f, 1};
const Color DIM_TEXT{0.78f, 0.8f, 0.9f, 1};
const Color STAR{1, 0.83f, 0.36f, 1};
const Color TILE{0.12f, 0.13f, 0.27f, 0.95f};

constexpr float SMALL = 15;   // the smallest text on the screen
constexpr float NORMAL = 18;

// Returns an image with no sprite, so until one is assigned it is a plain white panel. StatRow
// sets the sprite at once; elsewhere the component holding the pointer has to supply it. Raycasts
// are off so that an icon never takes a click meant for something under it.
engine::Image* Icon(GameObject* parent, const std::string& name, engine::Rect area) {
    engine::Image* image = UiBuilder::Panel(parent, name, area, Color::White());
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// Each star starts size + 1 after the one before. With x 88 and size 14, five stars start at 88,
// 103, 118, 133 and 148, and the last ends at 162, inside a 170 wide tile. The list runs from left
// to right, so its first n entries form a rating of n. A count of zero gives an empty list.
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
    // Chained assignments give one sprite to two fields, where both sets of names can share a
    // picture. Where they can't, each field gets its own, as with anemo and wind. A new stat needs
    // a line here, or its field keeps its default value.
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
    m->windBonusIcon = g("element/wind");
    m->CryoDmgBonusIcon = m->iceBonusIcon = g("element/cyro");
    m->GeoDmgBonusIcon = g("element/geo");
    m->DendroDmgBonusIcon = g("element/dendro");
    m->quantumBonusIcon = g("element/quantum");
    m->imaginaryBonusIcon = g("element/imaginary");
}

// ---- Templates ----

GameObject* MakeCharacterButton(GameObject* holder) {
    // Stored in the manager as a function, so each call builds a fresh button under the holder.
    // The position of 0, 0 is only a start: the holder's horizontal layout places the buttons in a
    // row.
    engine::Image* frame = UiBuilder::Panel(holder, "CharacterButton", {0, 0, 60, 60}, BUTTON_DARK);
    // Clips the art to the frame, so a sprite shifted by its pivot can't spill over the
    // neighbouring buttons.
    frame->gameObject->AddComponent<engine::Mask>();
    auto* button = frame->gameObject->AddComponent<engine::Button>();
    button->targetGraphic = frame;
    // The first child holds the character's art; the controller sets its sprite and pivot.
    engine::Image* art = UiBuilder::Centered(frame->gameObject, "Art", {0, 0}, {56, 56})->AddComponent<engine::Image>();
    art->preserveAspect = true;
    // Leaves the frame, the button's target graphic, as the surface that receives the click.
    art->raycastTarget = false;
    return frame->gameObject;
}

// The size of 84 by 24 equals the grid cell in MakeArtifactTile, so change both together. Icon and
// value stay blank until the tile's code fills them.
ArtifactSubstatUI* MakeSubstat(GameObject* holder) {
    GameObject* row = UiBuilder::Rect(holder, "Substat", {0, 0, 84, 24});
    auto* ui = row->AddComponent<ArtifactSubstatUI>();
    ui->SubstatIcon = Icon(row, "Icon", {0, 3, 18, 18});
    ui->SubstatValue = UiBuilder::Label(row, "Value", {20, 0, 64, 24}, "", SMALL, TextAnchor::MiddleLeft);
    return ui;
}

// Builds the fixed parts of a tile once and leaves the substats to be added later, since their
// number depends on the artifact. The card calls this through ArtifactUIPrefab.
ArtifactUI* MakeArtifactTile(GameObject* holder) {
    engine::Image* tile = UiBuilder::Panel(holder, "ArtifactUI", {0, 0, 170, 100}, TILE);
    tile->raycastTarget = false;
    GameObject* go = tile->gameObject;
    auto* ui = go->AddComponent<ArtifactUI>();
    ui->MainArtifactIcon = Icon(go, "PieceIcon", {4, 74, 24, 24});
    ui->RefineLevel = UiBuilder::Label(go, "RefineLevel", {30, 74, 40, 24}, "", SMALL, TextAnchor::MiddleLeft);
    ui->StarList = Stars(go, 88, 80, 14, 5);
    ui->MainArtifactStatIcon = Icon(go, "MainStatIcon", {4, 50, 22, 22});
    ui->MainArtifactStats = UiBuilder::Label(go, "MainStat", {30, 50, 136, 22}, "", NORMAL, TextAnchor::MiddleLeft, STAR);
    GameObject* grid = UiBuilder::Rect(go, "GridStatHolder", {2, 0, 168, 50});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // Two columns of 84 fill the holder's width of 168, and two rows of 24 take 48 of its 50 units
    // of height, so four substats fit.
    layout->cellSize = {84, 24};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    ui->GridStatHolder = grid;
    // This is the function itself, not a finished row. Calling it with GridStatHolder as the
    // parent adds one substat to the grid.
    ui->SubStatPrefabUI = MakeSubstat;
    return ui;
}

// Serves both as the main stat row of a relic card and as the template for its substats, so a
// change here shows in both places.
RelicSubStatUI* MakeRelicRow(GameObject* holder) {
    GameObject* row = UiBuilder::Rect(holder, "RelicSubStat", {0, 0, 128, 20});
    auto* ui = row->AddComponent<RelicSubStatUI>();
    ui->statIcon = Icon(row, "Icon", {0, 2, 16, 16});
    ui->statName = UiBuilder::Label(row, "Name", {18, 0, 70, 20}, "", RelicSubStatUI::NAME_FONT_SIZE, TextAnchor::MiddleLeft);
    // A long name stays on one line instead of wrapping into the row below. The name's box ends at
    // 88 while the value's begins at 78; left and right alignment keep short texts apart in that
    // overlap.
    ui->statName->enableWordWrapping = false;
    ui->statValue = UiBuilder::Label(row, "Value", {78, 0, 48, 20}, "", SMALL, TextAnchor::MiddleRight);
    return ui;
}

// Unlike the substats, the main stat row is built right away, because a relic card has exactly
// one. The card component calls this function through relicUIPrefab.
RelicUI* MakeRelicCard(GameObject* holder) {
    engine::Image* card = UiBuilder::Panel(holder, "RelicUI", {0, 0, 258, 70}, TILE);
    card->raycastTarget = false;
    GameObject* go = card->gameObject;
    auto* ui = go->AddComponent<RelicUI>();
    ui->pieceIcon = Icon(go, "PieceIcon", {4, 48, 20, 20});
    ui->pieceName = UiBuilder::Label(go, "PieceName", {28, 48, 150, 20}, "", SMALL, TextAnchor::MiddleLeft);
    ui->pieceLevel = UiBuilder::Label(go, "PieceLevel", {166, 48, 40, 20}, "", SMALL, TextAnchor::MiddleRight);
    ui->relicRank = UiBuilder::Label(go, "Rank", {206, 44, 48, 26}, "", 22, TextAnchor::MiddleRight);
    GameObject* main = UiBuilder::Rect(go, "MainStat", {4, 27, 250, 20});
    // The row is created inside its own holder, so the holder's position decides where it sits on
    // the card.
    ui->mainStatUI = MakeRelicRow(main);
    GameObject* subs = UiBuilder::Rect(go, "SubStatHolder", {2, 0, 256, 26});
    auto* layout = subs->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {128, 13};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    ui->subStatHolder = subs;
    ui->subStatUIPrefab = MakeRelicRow;
    // The keys are matched as whole text, so "S+" and "S" are separate entries. A rank outside
    // these seven has no colour here, so a new rank from the scorer needs an entry too.
    ui->rankColors = {{"S+", Utils::HexToColor("#ffcf3f")}, {"S", Utils::HexToColor("#ff9f43")}, {"A", Utils::HexToColor("#c084fc")},
                      {"B", Utils::HexToColor("#60a5fa")},  {"C", Utils::HexToColor("#4ade80")}, {"D", Utils::HexToColor("#9ca3af")},
                      {"E", Utils::HexToColor("#f87171")}};
    return ui;
}

// Only the value label is returned, because the icon and title never change after this. The row
// object gets the name with "Row" added, so "HP" gives a row "HPRow" holding a label "HP". The
// value reads "0" until the card writes a number.
engine::Text* StatRow(GameObject* parent, const std::string& name, float y, const std::string& title, const char* icon) {
    GameObject* row = UiBuilder::Rect(parent, name + "Row", {0, y, 290, 24});
    Icon(row, "Icon", {0, 2, 20, 20})->sprite = ContentSprites::Get(icon);
    UiBuilder::Label(row, "Title", {26, 0, 150, 24}, title, NORMAL, TextAnchor::MiddleLeft, DIM_TEXT);
    return UiBuilder::Label(row, name, {170, 0, 116, 24}, "0", NORMAL, TextAnchor::MiddleRight);
}

// ---- The showcase beside the card ----

CharacterClotheShowcase* BuildShowcase(GameObject* card, CharacterCard* c, GameObject* charactersPanel) {
    // Stacks two views in the same area, the splash art and the dressed doll, of which one is
    // meant to be active at a time. The card and the characters panel are stored first, since the
    // showcase works from both.
    GameObject* area = UiBuilder::Rect(card, "Showcase", {8, 356, 224, 356});
    auto* showcase = area->AddComponent<CharacterClotheShowcase>();
    showcase->card = c;
    showcase->characterPanel = charactersPanel;

    GameObject* splash = UiBuilder::Fill(area, "CharacterSplashArt");
    // Two fields share the name characterSplashArt: the card's is the image that receives the
    // sprite, while the showcase's is the holder object that is switched on and off.
    c->characterSplashArt = UiBuilder::Centered(splash, "Art", {0, 0}, {220, 352})->AddComponent<engine::Image>();
    c->characterSplashArt->preserveAspect = true;
    c->characterSplashArt->raycastTarget = false;
    showcase->characterSplashArt = splash;

    GameObject* dressed = UiBuilder::Fill(area, "CharacterWithClothes");
    // The doll's own frame, so the copied layers land where they are on the doll.
    auto* frame = CharacterPanelBuilder::AddRect(dressed, "Doll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                 {CharacterPanelBuilder::DOLL_WIDTH, CharacterPanelBuilder::DOLL_HEIGHT});
    // Scales the frame, not the layers, so all parts grow by the same 5 percent and stay aligned
    // with each other.
    frame->localScale = {1.05f, 1.05f, 1};
    // Stretches a layer over the whole frame and gives it the empty sprite, so that it doesn't
    // appear as a blank block before an outfit is copied in.
    auto layer = [&](const char* name) {
        auto* image = CharacterPanelBuilder::AddStretched(frame->gameObject, name)->gameObject->AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->sprite = ContentSprites::Get("empty-sprite");
        return image;
    };
    // Creation order is sibling order and so decides what covers what: the back parts come first,
    // then the skin, the clothes and the face, with the head after the glasses. Moving a line
    // changes the overlap. These eleven layers and the eye below make up the twelve.
    showcase->headBack = layer("HeadBack");
    showcase->bodyBack = layer("BodyBack");
    showcase->legBack = layer("LegBack");
    showcase->skinImage = layer("Skin");
    showcase->leg = layer("Leg");
    showcase->shoes = layer("Shoes");
    showcase->body = layer("Body");
    showcase->faceBack = layer("FaceBack");
    showcase->face = layer("Face");
    showcase->glasses = layer("Glasses");
    showcase->head = layer("Head");
    // A holder without size carries the animation, and the eye is its child. The glance can then
    // shift the holder while the eye keeps a position of its own inside it.
    auto* eyeHolder = CharacterPanelBuilder::AddRect(frame->gameObject, "EyeHolder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    showcase->eye = CharacterPanelBuilder::AddImage(eyeHolder->gameObject, "Eye", {0, 0}, {40, 16});
    showcase->eye->raycastTarget = false;
    showcase->eye->sprite = ContentSprites::Get("empty-sprite");
    auto* animator = eyeHolder->gameObject->AddComponent<engine::Animator>();
    // Makes a clip that plays once and has a single track for "x". Each key is a pair of time and
    // value, and the last key's time should not exceed the length.
    auto glance = [](const char* name, float length, std::vector<engine::AnimationKey> keys) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = length;
        clip.loop = false;
        clip.tracks.push_back({"x", std::move(keys)});
        return clip;
    };
    animator->AddState("Idle", glance("Idle", 1, {{0, 0}}));
    // The eye goes to -3 at 0.3 seconds, to 3 at 0.8 and back to 0 at 1.2. Ending on the value
    // that Idle holds means the return to Idle causes no jump.
    animator->AddState("LookLeftRight", glance("LookLeftRight", 1.2f, {{0, 0}, {0.3f, -3}, {0.8f, 3}, {1.2f, 0}}));
    animator->SetDefaultState("Idle");
    animator->AddTransition("", "LookLeftRight", "LookLeftRight");
    // Brings the animator back to Idle once the glance has played, so the next trigger starts
    // again from rest.
    animator->AddExitTransition("LookLeftRight", "Idle");
    showcase->eyeAnimator = animator;
    // Matches isShowingSplashArt, which starts as true. If the first view changes, change both the
    // flag and this line.
    dressed->SetActive(false);
    showcase->characterWithClothes = dressed;

    // The button hangs on the card and not on the showcase area, so it stays visible whichever
    // view is active. It lies just below the area, from 318 to 352, where the area starts at 356.
    showcase->switchViewButton = UiBuilder::Button(card, "SwitchView", {8, 318, 224, 34}, BUTTON_DARK, "Art / Outfit", NORMAL,
                                                   [showcase] { showcase->SwitchView(); });
    return showcase;
}

// ---- The character card ----

CharacterCard* BuildCard(GameObject* panel, const ProfileScreenBuilder::Links& links, RelicScorer* scorer) {
    // Fills one card component from top to bottom of the panel. The texts are mostly empty at this
    // point; the component keeps the pointers and writes the character's data through them. The
    // scorer must already exist, as its pointer is stored here.
    auto* c = panel->AddComponent<CharacterCard>();
    // Created before the other children so that it is drawn behind them.
    c->background = UiBuilder::FillPanel(panel, "Background", Color(0.58f, 0.58f, 0.58f, CharacterCard::BACKGROUND_ALPHA));
    c->background->raycastTarget = false;
    c->emptySprite = ContentSprites::Get("empty-sprite");
    c->gachaRewardUI = links.rewardUI;
    c->relicScorer = scorer;

    c->userName = UiBuilder::Label(panel, "UserName", {10, 722, 250, 32}, "", 22, TextAnchor::MiddleLeft);
    c->userLevel = UiBuilder::Label(panel, "UserLevel", {262, 722, 90, 32}, "", NORMAL, TextAnchor::MiddleLeft, DIM_TEXT);

    // The returned pointer isn't needed: the showcase already knows the card, and its button has
    // captured the showcase.
    BuildShowcase(panel, c, links.charactersPanel);

    GameObject* right = UiBuilder::Rect(panel, "Details", {240, 318, 294, 398});
    c->characterName = UiBuilder::Label(right, "CharacterName", {0, 362, 294, 34}, "", 21, TextAnchor::MiddleLeft);
    c->characterName->enableWordWrapping = false;
    c->characterElement = Icon(right, "Element", {0, 318, 40, 40});
    c->characterPath = Icon(right, "Path", {46, 318, 40, 40});
    GameObject* stats = UiBuilder::Rect(right, "Stats", {0, 112, 294, 200});
    // The rows are 24 high and step down by 25, from 175 to 0, which leaves a gap of one unit. The
    // top row ends at 199 in a holder of 200, so another row needs a taller holder or a smaller
    // step.
    c->HP = StatRow(stats, "HP", 175, "HP", "profile/stat-hp");
    c->ATK = StatRow(stats, "ATK", 150, "ATK", "profile/stat-atk");
    c->DEF = StatRow(stats, "DEF", 125, "DEF", "profile/stat-def");
    c->SPD = StatRow(stats, "SPD", 100, "SPD", "profile/stat-spd");
    c->CritRate = StatRow(stats, "CritRate", 75, "CRIT Rate", "profile/stat-crit-rate");
    c->CritDMG = StatRow(stats, "CritDMG", 50, "CRIT DMG", "profile/stat-crit-dmg");
    // Built by hand in the free slot at 25, because StatRow returns only the value. Here the icon
    // and the title depend on the character's element too, so the card needs pointers to all
    // three.
    GameObject* bonus = UiBuilder::Rect(stats, "DMGBonusRow", {0, 25, 290, 24});
    c->DMGBonusIcon = Icon(bonus, "Icon", {0, 2, 20, 20});
    c->DMGBonusTitle = UiBuilder::Label(bonus, "Title", {26, 0, 150, 24}, "", NORMAL, TextAnchor::MiddleLeft, DIM_TEXT);
    c->DMGBonus = UiBuilder::Label(bonus, "DMGBonus", {170, 0, 116, 24}, "", NORMAL, TextAnchor::MiddleRight);
    c->EnergyRegen = StatRow(stats, "EnergyRegen", 0, "Energy Regen", "profile/stat-energy");

    GameObject* skills = UiBuilder::Rect(right, "Skills", {0, 72, 294, 34});
    // Each entry is 90 wide, with the level starting at x + 50. At steps of 98 the third begins at
    // 196 and ends at 286, within the 294 of the row. The dash stands until a level is set.
    auto skill = [&](const char* title, float x) {
        UiBuilder::Label(skills, std::string(title) + "Title", {x, 0, 52, 34}, title, SMALL, TextAnchor::MiddleLeft, DIM_TEXT);
        return UiBuilder::Label(skills, std::string(title) + "Level", {x + 50, 0, 40, 34}, "-", 20, TextAnchor::MiddleLeft);
    };
    c->basicATKLevel = skill("Basic", 0);
    c->skillLevel = skill("Skill", 98);
    c->ultimateLevel = skill("Ult", 196);

    GameObject* eidolons = UiBuilder::Rect(right, "Eidolons", {0, 26, 294, 42});
    for (int i = 0; i < 6; ++i) {
        engine::Image* image = UiBuilder::Panel(eidolons, "Eidolon" + std::to_string(i + 1), {static_cast<float>(i) * 48, 0, 42, 42}, Color::White());
        image->preserveAspect = true;
        // The picture is its own click surface, so it is made with Panel and not with Icon, which
        // would turn raycasts off.
        image->gameObject->AddComponent<engine::Button>()->targetGraphic = image;
        auto* e = image->gameObject->AddComponent<EidolonButton>();
        // The index counts from one while the list counts from zero: entry 0 of eidolonButtons
        // holds eidolon 1, and entry 5 holds eidolon 6.
        e->eidolonIndex = i + 1;
        e->lockedSprite = ContentSprites::Get("warp/eidolon-locked");
        e->unlockedSprite = ContentSprites::Get("warp/eidolon-unlocked");
        // Begins locked, so a card without data doesn't claim any unlocked eidolons.
        image->sprite = e->lockedSprite;
        c->eidolonButtons.push_back(e);
    }

    GameObject* weapon = UiBuilder::Panel(panel, "Weapon", {8, 232, 524, 80}, TILE)->gameObject;
    c->weaponIcon = Icon(weapon, "WeaponIcon", {6, 8, 64, 64});
    c->weaponName = UiBuilder::Label(weapon, "WeaponName", {78, 50, 300, 26}, "", 19, TextAnchor::MiddleLeft);
    c->weaponName->enableWordWrapping = false;
    c->WeaponRefinementLevel = UiBuilder::Label(weapon, "Refinement", {78, 26, 40, 22}, "", NORMAL, TextAnchor::MiddleLeft, STAR);
    c->WeaponLevel = UiBuilder::Label(weapon, "WeaponLevel", {120, 26, 90, 22}, "", NORMAL, TextAnchor::MiddleLeft);
    c->WeaponStarList = Stars(weapon, 78, 6, 16, 5);
    // The icon and text go straight into the card's fields through the two pointers, and the row
    // is returned so that the card can show or hide it as a whole.
    auto weaponStat = [&](float x, engine::Image** icon, engine::Text** text) {
        GameObject* row = UiBuilder::Rect(weapon, "WeaponStat", {x, 26, 150, 24});
        *icon = Icon(row, "Icon", {0, 2, 20, 20});
        *text = UiBuilder::Label(row, "Value", {24, 0, 126, 24}, "", NORMAL, TextAnchor::MiddleLeft);
        // Hidden at first, so a weapon with fewer than two stats leaves no blank icon behind.
        row->SetActive(false);
        return row;
    };
    c->WeaponStat1 = weaponStat(214, &c->WeaponStatIcon1, &c->WeaponStatText1);
    c->WeaponStat2 = weaponStat(370, &c->WeaponStatIcon2, &c->WeaponStatText2);

    // The set names and the small icon occupy the same left end of this strip. The names start
    // visible and the icon hidden, and the button at the right calls ToggleRelicSet.
    GameObject* sets = UiBuilder::Rect(panel, "RelicSets", {8, 200, 524, 28});
    c->relicSetText = UiBuilder::Rect(sets, "RelicSetText", {0, 0, 470, 28});
    c->Artifact1 = UiBuilder::Rect(c->relicSetText, "Artifact1", {0, 0, 234, 28});
    c->ArtifactName1 = UiBuilder::Label(c->Artifact1, "Name", {0, 0, 234, 28}, "", SMALL, TextAnchor::MiddleLeft, Color(0.55f, 0.95f, 0.6f, 1));
    c->Artifact2 = UiBuilder::Rect(c->relicSetText, "Artifact2", {236, 0, 234, 28});
    c->ArtifactName2 = UiBuilder::Label(c->Artifact2, "Name", {0, 0, 234, 28}, "", SMALL, TextAnchor::MiddleLeft, Color(0.55f, 0.95f, 0.6f, 1));
    // The field stores the object, not the image, because it is used for switching visibility.
    // That is why the sprite is set through GetComponent.
    c->showRelicIcon = Icon(sets, "ShowRelicIcon", {0, 2, 24, 24})->gameObject;
    c->showRelicIcon->GetComponent<engine::Image>()->sprite = ContentSprites::Get("profile/piece-body");
    c->showRelicIcon->SetActive(false);
    UiBuilder::Button(sets, "ToggleRelicSet", {474, 0, 50, 28}, BUTTON_DARK, "Sets", SMALL, [c] { c->ToggleRelicSet(); });

    // This grid and the relic grid below cover the same rectangle, so showing one requires hiding
    // the other. The artifact grid is the active one at the start.
    GameObject* tiles = UiBuilder::Rect(panel, "ArtifactUIHolder", {8, 4, 524, 194});
    auto* tileGrid = tiles->AddComponent<engine::GridLayoutGroup>();
    // Three columns of 170 with two gaps of 7 give 524, and two rows of 94 with a gap of 6 give
    // 194, exactly the holder's size. It has room for six tiles.
    tileGrid->cellSize = {170, 94};
    tileGrid->spacing = {7, 6};
    tileGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    tileGrid->constraintCount = 3;
    c->ArtifactUIHolder = tiles;
    c->ArtifactUIPrefab = MakeArtifactTile;

    GameObject* relics = UiBuilder::Rect(panel, "RelicSlotsHolder", {8, 4, 524, 194});
    auto* relicGrid = relics->AddComponent<engine::GridLayoutGroup>();
    // Two columns of 258 and a gap of 8 fill the 524. Three rows of 60 with two gaps of 5 need 190
    // of the 194, enough for six relics.
    relicGrid->cellSize = {258, 60};
    relicGrid->spacing = {8, 5};
    relicGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    relicGrid->constraintCount = 2;
    relics->SetActive(false);
    c->relicSlotsHolder = relics;
    c->relicUIPrefab = MakeRelicCard;
    return c;
}

// The typed text and the placeholder use the same box, so the hint stands where the first digit
// will appear. Both must be children of the field's background to move with it.
engine::InputField* BuildUidField(GameObject* parent) {
    engine::Image* back = UiBuilder::Panel(parent, "UIDInput", {10, 904, 262, 46}, FIELD);
    auto* field = back->gameObject->AddComponent<engine::InputField>();
    field->targetGraphic = back;
    field->textComponent = UiBuilder::Label(back->gameObject, "Text", {10, 0, 242, 46}, "", 22, TextAnchor::MiddleLeft, INK);
    field->placeholder = UiBuilder::Label(back->gameObject, "Placeholder", {10, 0, 242, 46}, "Enter UID", 20, TextAnchor::MiddleLeft,
                                          Color(0.45f, 0.45f, 0.5f, 1));
    return field;
}

// No options are added here, so the caption begins empty; the input handler holds the pointer to
// fill it.
engine::Dropdown* BuildDropdown(GameObject* parent) {
    engine::Image* back = UiBuilder::Panel(parent, "UIDDropdown", {10, 852, 520, 44}, BUTTON_DARK);
    auto* dropdown = back->gameObject->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = back;
    dropdown->captionText = UiBuilder::Label(back->gameObject, "Caption", {12, 0, 470, 44}, "", NORMAL, TextAnchor::MiddleLeft);
    UiBuilder::Label(back->gameObject, "Arrow", {484, 0, 30, 44}, "v", NORMAL, TextAnchor::MiddleCenter, DIM_TEXT);
    // Items are a little taller than the closed field, 48 against 44.
    dropdown->itemHeight = 48;
    dropdown->fontSize = 20;
    return dropdown;
}
}  // namespace

// The scorer is created before the card, which stores it, and the card before the manager, which
// receives it. The cache, input handler, scorer and manager all sit on the same root object. The
// canvas is returned active, and Build hides it.
GameObject* ProfileScreenBuilder::BuildProfileScreen(engine::Scene& scene, const Links& links) {
    GameObject* canvas = UiBuilder::Canvas(scene, "ProfileScreen", 8);
    UiBuilder::FillPanel(canvas, "Backdrop", NIGHT);
    GameObject* root = UiBuilder::Fill(canvas, "MihomoManager");
    root->AddComponent<MihomoUIDCache>();
    auto* input = root->AddComponent<MihomoInputHandler>();
    auto* scorer = root->AddComponent<RelicScorer>();

    // Made before the field and the dropdown so that it lies behind them. It covers 844 to 960,
    // the top of the screen.
    UiBuilder::Panel(root, "Bar", {0, 844, 540, 116}, PANEL)->raycastTarget = false;
    input->uidInputField = BuildUidField(root);
    input->uidDropdown = BuildDropdown(root);

    GameObject* buttons = UiBuilder::Rect(root, "CharacterButtons", {10, 776, 520, 62});
    auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 6;
    // Occupies the same rectangle as the character buttons, since the hint is for a profile that
    // has none. The manager gets both, to show one or the other.
    engine::Text* notice = UiBuilder::Label(root, "EmptyProfileNotice", {10, 776, 520, 62}, MihomoManager::HINT_TEXT, 20,
                                            TextAnchor::MiddleCenter, DIM_TEXT);

    GameObject* cardPanel = UiBuilder::Rect(root, "CharacterCardPanel", {0, 0, 540, 770});
    CharacterCard* card = BuildCard(cardPanel, links, scorer);
    // Hidden until there is a character to show; the manager holds the panel for that purpose.
    cardPanel->SetActive(false);

    auto* manager = root->AddComponent<MihomoManager>();
    manager->characterCardPanel = cardPanel;
    manager->characterCard = card;
    // A function, not an object: the manager calls it for each button and passes the holder as
    // parent.
    manager->characterButtonPrefab = MakeCharacterButton;
    manager->characterButtonsHolder = buttons;
    manager->emptyProfileNotice = notice;
    SetIcons(manager);

    // The callback captures the manager, so this button can only be made after it. Tapping it
    // leads to EnterUID, which works with the text in the field.
    UiBuilder::Button(root, "EnterUID", {280, 904, 120, 46}, BUTTON, "Search", 22, [manager] { manager->EnterUID(); });
    // The share bar: a bar of its own, so the share keeps running while its buttons are hidden.
    GameObject* shareBar = UiBuilder::Rect(root, "ShareBar", {0, 904, 540, 46});
    // The bar spans the full width, across the UID field and the search button, but its own
    // controls begin at 408, past the end of the search button at 400.
    auto* share = shareBar->AddComponent<MihomoShare>();
    // Gets no callback here, because MihomoShare::Start adds the listener. Passing one as well
    // would make a single tap do two things.
    share->shareButton = UiBuilder::Button(shareBar, "ShareProfile", {408, 0, 66, 46}, BUTTON_DARK, "Share", NORMAL);
    // Only deactivates the canvas, so the loaded profile is still there when the viewer is opened
    // again.
    share->exitButton = UiBuilder::Button(shareBar, "ExitProfile", {480, 0, 50, 46}, CLOSE, "X", 24, [canvas] { canvas->SetActive(false); });
    // Covers 408 to 530, the exact span of the two buttons, since it takes their place in the
    // shared picture. It starts hidden, and Share swaps it in for the capture.
    engine::Image* icon = UiBuilder::Panel(shareBar, "GameShareIcon", {408, 0, 122, 46}, Color(0.95f, 0.8f, 0.4f, 1));
    icon->raycastTarget = false;
    UiBuilder::Label(icon->gameObject, "Name", {0, 0, 122, 46}, "Zippy Twirler", SMALL, TextAnchor::MiddleCenter, INK);
    icon->gameObject->SetActive(false);
    share->gameShareIcon = icon->gameObject;
    return canvas;
}

// Builds the preview overlay and, when a banner page is given, adds the screenshot button and the
// game's name to that page. Without a page the overlay still works for the profile's share button,
// which reaches the controller through its static instance.
GameObject* ProfileScreenBuilder::BuildScreenshotPreview(engine::Scene& scene, GameObject* bannerPage) {
    GameObject* canvas = UiBuilder::Canvas(scene, "ScreenShotOverlay", 55);
    auto* controller = canvas->AddComponent<ScreenShotController>();
    auto* animator = canvas->AddComponent<engine::Animator>();
    // The clip has no tracks, so it moves nothing. The animator serves as a small state machine
    // that changes between Idle and Shown on the two triggers, with a state length of 0.3 seconds.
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
    // The overlay object stays active, so input has to be turned off here, or its invisible
    // buttons would catch taps meant for the screen beneath. The controller holds the group to
    // turn input on for a preview.
    group->interactable = false;
    group->blocksRaycasts = false;
    controller->screenShotCanvasGroup = group;

    GameObject* card = UiBuilder::Fill(canvas, "PictureHolder");
    auto* holder = card->AddComponent<PictureHolder>();
    UiBuilder::FillPanel(card, "Dim", Color(0, 0, 0, 0.7f));
    holder->border = UiBuilder::Panel(card, "Border", {94, 206, 352, 616}, Color(0.95f, 0.92f, 0.85f, 1));
    holder->border->raycastTarget = false;
    // The picture of 320 by 569 keeps the 9 to 16 shape of the 540 by 960 screen, so a full
    // capture isn't distorted. The border leaves 16 units at the left, right and bottom and 31 at
    // the top.
    holder->image = UiBuilder::Panel(card, "Picture", {110, 222, 320, 569}, Color::White());
    holder->image->raycastTarget = false;
    holder->emptySprite = ContentSprites::Get("empty-sprite");
    // The two buttons run from 94 to 264 and from 276 to 446, lining up with both edges of the
    // border.
    holder->cancelButton = UiBuilder::Button(card, "CancelScreenshot", {94, 130, 170, 60}, CLOSE, "Cancel", 22, [controller] { controller->Cancel(); });
    holder->shareButton = UiBuilder::Button(card, "ShareScreenshot", {276, 130, 170, 60}, BUTTON, "Share", 22, [controller] { controller->Share(); });
    controller->pictureHolder = holder;

    if (bannerPage) {
        controller->gameNameUI = UiBuilder::Label(bannerPage, "GameNameUI", {20, 836, 500, 56}, ScreenShotController::productName, 40)->gameObject;
        // Kept off during normal use; the controller has the object so that it can show the name
        // in a banner page capture.
        controller->gameNameUI->SetActive(false);
        GameObject* shelf = nullptr;
        // Searches the page by name, so the page must be built before this runs. If no child is
        // called "Pulls", the screenshot button is left out and the rest still works.
        if (engine::Transform* t = Utils::FindDeepChild(bannerPage->transform(), "Pulls")) shelf = t->gameObject;
        if (shelf) {
            engine::Button* shot = UiBuilder::Button(shelf, "TakeScreenshot", {10, 172, 120, 40}, BUTTON_DARK, "Screenshot", SMALL,
                                                     [controller] { controller->TakeGachaScreenShot(); });
            // This is the button on the banner page that takes the picture, not the share button
            // inside the preview, which belongs to the picture holder.
            controller->shareButton = shot->gameObject;
        }
    }
    return canvas;
}

// Returns the hidden profile canvas so the caller can open it too. The overlay's pointer is
// dropped, as the scene keeps it and the controller drives it.
GameObject* ProfileScreenBuilder::Build(engine::Scene& scene, const Links& links) {
    GameObject* profile = BuildProfileScreen(scene, links);
    profile->SetActive(false);
    BuildScreenshotPreview(scene, links.bannerPage);
    // The opening button needs both a page and its "Pulls" child; otherwise the canvas is still
    // returned but nothing here opens it. The button covers 90 to 160, below the screenshot button
    // at 172. Its colour repeats the values of BUTTON, so change them together.
    if (links.bannerPage)
        if (engine::Transform* t = Utils::FindDeepChild(links.bannerPage->transform(), "Pulls"))
            UiBuilder::Button(t->gameObject, "OpenProfile", {10, 90, 120, 70}, Color(0.86f, 0.78f, 0.55f, 1), "Profile", 22,
                              [profile] { profile->SetActive(true); });
    return profile;
}
