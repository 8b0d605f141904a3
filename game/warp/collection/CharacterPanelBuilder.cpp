/*
 * Builds the character screen as a tree of objects and hands the parts to the components that run
 * it. Build starts from one root that carries CharacterPanel, CharacterLightconeHandler and
 * DialogueManager, then adds the parts from back to front, since a later sibling is drawn over an
 * earlier one. The small makers (AddRect and those built on it) create one child each, and the
 * code around them sets the pointers the components use later. Grid rows, gift buttons, gift
 * popups and costume buttons are not made here: the Make functions are passed on as templates and
 * run when a component calls them.
 */
#include "game/warp/collection/CharacterPanelBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/core/ui/ToggleButton.h"
#include "game/warp/collection/AnchoredPositionTarget.h"
#include "game/warp/collection/CharacterHandler.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CharacterSlot.h"
#include "game/warp/collection/CharacterSlotRow.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/CostumeButton.h"
#include "game/warp/collection/CostumeUI.h"
#include "game/warp/collection/CostumesPanel.h"
#include "game/warp/collection/DialogueManager.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"
#include "game/warp/collection/LightconeParticle.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {
// Used for both anchors and for the pivot, this makes a position the distance between the middle
// of the child and the middle of its parent.
constexpr Vector2 CENTER{0.5f, 0.5f};
const Color PANEL{0.08f, 0.09f, 0.16f, 0.85f};
const Color BUTTON{0.22f, 0.25f, 0.42f, 1};
const Color ACCENT{0.95f, 0.75f, 0.3f, 1};

engine::SpritePtr Art(const std::string& name) { return CollectionArt::Get(name); }

// A one-shot emitter: the steady rate is 0 and looping is off, so one play gives the single burst
// of ten at time 0. At speed 40 and a lifetime of 0.9 a particle travels about 36 units before
// gravity is counted.
engine::ParticleSystem* AddParticles(GameObject* parent, const std::string& name, Color colour) {
    GameObject* go = parent->CreateChild(name);
    RectTransform::Ensure(go)->sizeDelta = {10, 10};
    go->AddComponent<engine::ParticleRenderer>();
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Stopped before it is set up, and playOnAwake is switched off next, so no burst goes off
    // while the screen is being built.
    ps->Stop(true);
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startColor = colour;
    ps->main.startLifetime = 0.9f;
    ps->main.startSpeed = 40;
    ps->main.startSize = 6;
    ps->main.gravity = {0, 30};
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 10}};
    ps->shape = engine::ParticleSystem::Shape::Circle;
    ps->shapeRadius = 12;
    return ps;
}

// Makes a clip with one track, "x", from {time, value} keys. It does not loop, which lets the exit
// transitions set in AddDollLayers take over once it has run. The last key of a glance should be 0
// at the clip's length, or the eye jumps when Idle comes back.
engine::AnimationClip Glance(const std::string& name, float length, std::vector<engine::AnimationKey> keys) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = false;
    clip.tracks.push_back({"x", std::move(keys)});
    return clip;
}

// The row template of the grid. A row stretches over the full width of its parent, hangs from the
// top edge and is ROW_HEIGHT tall. Its cells are built without any item in them;
// CharacterPanel::SetRow is what ties a row to an index.
CharacterSlotRow* MakeRow(GameObject* parent) {
    auto* rt = CharacterPanelBuilder::AddRect(parent, "CharacterSlotRow", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, CharacterPanel::ROW_HEIGHT});
    auto* row = rt->gameObject->AddComponent<CharacterSlotRow>();
    for (int i = 0; i < CharacterSlotRow::SLOTS; ++i) {
        // Cells stand at -72, 0 and 72, and at 66 wide they leave gaps of 6 and cover 210 units.
        // Subtracting 1 centres a row of three, so it has to change along with the number of
        // slots.
        const float x = (static_cast<float>(i) - 1) * 72;
        auto* cell = CharacterPanelBuilder::AddImage(rt->gameObject, "CharacterSlot", {x, 0}, {66, 66}, Color(0.45f, 0.47f, 0.55f, 1));
        GameObject* go = cell->gameObject;
        auto* slot = go->AddComponent<CharacterSlot>();
        slot->background = cell;
        slot->button = go->AddComponent<engine::Button>();
        // Clips the portrait, which at 132 units is twice as wide and high as the cell.
        // showMaskGraphic keeps the cell's own background visible although it serves as the mask.
        auto* mask = go->AddComponent<engine::Mask>();
        mask->showMaskGraphic = true;
        auto* characterUI = CharacterPanelBuilder::AddStretched(go, "CharacterUI");
        slot->characterUI = characterUI->gameObject;
        // Close on the head and shoulders: the whole picture is too small to read in a cell.
        slot->itemSprite = CharacterPanelBuilder::AddImage(characterUI->gameObject, "ItemSprite", {0, -26}, {132, 132});
        // The pictures on top of the cell let clicks through, so that they reach the Button on the
        // cell itself. The same is done below for the light cone, the cover and the frame.
        slot->itemSprite->raycastTarget = false;
        slot->itemSpriteRect = slot->itemSprite->rectTransform();
        auto* lightconeUI = CharacterPanelBuilder::AddStretched(go, "LightconeUI");
        slot->lightconeUI = lightconeUI->gameObject;
        slot->lightconeSprite = CharacterPanelBuilder::AddImage(lightconeUI->gameObject, "LightconeSprite", {0, 0}, {42, 59});
        slot->lightconeSprite->raycastTarget = false;
        slot->lightconeSpriteRect = slot->lightconeSprite->rectTransform();
        // Made after both pictures, so it darkens whichever is shown, and before the selected
        // frame, so that the frame keeps its full colour on a covered cell.
        slot->notAquiredCover = CharacterPanelBuilder::AddImage(go, "NotAquiredCover", {0, 0}, {66, 66}, Color(0, 0, 0, 0.6f));
        slot->notAquiredCover->raycastTarget = false;
        // A bar along the foot of the cell: centred at -29 and 8 high, it runs from -33, the
        // cell's lower edge, to -25.
        slot->selectedFrame = CharacterPanelBuilder::AddImage(go, "SelectedFrame", {0, -29}, {66, 8}, ACCENT);
        slot->selectedFrame->raycastTarget = false;
        slot->selectedFrame->gameObject->SetActive(false);
        // The face a little over the cell's middle: a shorter body stands lower in its picture.
        for (BodyType tall : {BodyType::MaleTall, BodyType::FemaleTall, BodyType::MaleTallDark, BodyType::FemaleTallDark}) slot->portraitY[tall] = -26;
        // As the y of the portrait, -26 puts the point 26 units above the picture's middle in the
        // middle of the cell, -14 the point 14 above it, and 4 a point 4 below it. The tall value
        // equals the y that ItemSprite is created with.
        for (BodyType medium : {BodyType::MaleMedium, BodyType::FemaleMedium, BodyType::MaleMediumDark, BodyType::FemaleMediumDark})
            slot->portraitY[medium] = -14;
        slot->portraitY[BodyType::FemaleShort] = 4;
        row->slots[static_cast<std::size_t>(i)] = slot;
    }
    return row;
}

// Makes both kinds of button in the costume picker. The empty kind carries the word "None" and
// gets no CostumeUI, so costumeUI is assigned for the other kind alone; look at isEmptyCostume
// before using it.
CostumeButton* MakeCostumeButton(GameObject* parent, bool empty) {
    auto* back = CharacterPanelBuilder::AddImage(parent, empty ? "EmptyCostumeButton" : "CostumeButton", {0, 0}, {90, 110}, BUTTON);
    GameObject* go = back->gameObject;
    auto* b = go->AddComponent<CostumeButton>();
    b->button = go->AddComponent<engine::Button>();
    b->selectedIndicator = CharacterPanelBuilder::AddImage(go, "Selected", {0, -50}, {80, 6}, ACCENT);
    b->selectedIndicator->raycastTarget = false;
    if (empty) {
        auto* label = CharacterPanelBuilder::AddText(go, "Label", {0, 0}, {80, 40}, "None", 20);
        label->raycastTarget = false;
    } else {
        auto* ui = go->AddComponent<CostumeUI>();
        ui->emptySprite = Art("empty-sprite");
        ui->backImage = CharacterPanelBuilder::AddImage(go, "Back", {0, 0}, {50, 100});
        ui->frontImage = CharacterPanelBuilder::AddImage(go, "Front", {0, 0}, {50, 100});
        // Both pictures cover part of the button, so they must let clicks pass to it.
        ui->backImage->raycastTarget = ui->frontImage->raycastTarget = false;
        b->costumeUI = ui;
    }
    b->isEmptyCostume = empty;
    return b;
}

// The popup is 96 wide, from -48 to 48. The icon takes -46 to -22 and the text -20 to 48, aligned
// left so that a short amount stays next to the icon. The CanvasGroup lets clicks through to
// whatever lies under the popup.
GameObject* MakeReceivedPopup(GameObject* parent) {
    auto* rt = CharacterPanelBuilder::AddRect(parent, "GiftReceivedPopup", CENTER, CENTER, CENTER, {0, 0}, {96, 28});
    rt->gameObject->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* icon = CharacterPanelBuilder::AddImage(rt->gameObject, "Icon", {-34, 0}, {24, 24});
    icon->raycastTarget = false;
    // One line whatever the amount ("+100" included).
    auto* text = CharacterPanelBuilder::AddText(rt->gameObject, "Amount", {14, 0}, {68, 28}, "+1", 20);
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->enableWordWrapping = false;
    text->raycastTarget = false;
    return rt->gameObject;
}

// The template for one gift. Positions near the edges are worked out from GIFT_CELL, so the badge
// and the name follow when the cell size changes; the picture's offset of 18 and the sizes of the
// parts do not.
GiftButton* MakeGiftButton(GameObject* parent) {
    constexpr Vector2 SIZE = CharacterPanelBuilder::GIFT_CELL;
    auto* back = CharacterPanelBuilder::AddImage(parent, "GiftButton", {0, 0}, SIZE, BUTTON);
    auto* b = back->gameObject->AddComponent<GiftButton>();
    b->button = back->gameObject->AddComponent<engine::Button>();
    // The gift art is drawn at 160 pixels where the button's sizing rule expects 900.
    auto* frame = CharacterPanelBuilder::AddRect(back->gameObject, "GiftImageFrame", CENTER, CENTER, CENTER, {0, 18}, {0, 0});
    // The frame scales whatever size its child is given by about 0.178: a picture set to 900 units
    // comes out at 160. Sizes for giftImage therefore have to be given in the unscaled units.
    frame->localScale = {160.0f / 900, 160.0f / 900, 1};
    b->giftImage = CharacterPanelBuilder::AddImage(frame->gameObject, "GiftImage", {0, 0}, {50, 50});
    b->giftImage->raycastTarget = false;
    // The count sits on a badge in the button's top corner, over the picture's edge, not its middle.
    auto* badge = CharacterPanelBuilder::AddImage(back->gameObject, "QuantityBadge", {SIZE.x / 2 - 19, SIZE.y / 2 - 11}, {36, 20}, Color(0, 0, 0, 0.7f));
    // The offsets 19 and 11 are half the badge plus one (18 + 1 and 10 + 1), so the badge stays
    // one unit inside the top right corner for any cell size.
    badge->raycastTarget = false;
    b->quantityCount = CharacterPanelBuilder::AddText(badge->gameObject, "Quantity", {0, 0}, {36, 20}, "0", 14);
    b->quantityCount->enableWordWrapping = false;
    b->quantityCount->raycastTarget = false;
    // Two lines under the picture.
    b->giftName = CharacterPanelBuilder::AddText(back->gameObject, "GiftName", {0, -SIZE.y / 2 + 19}, {SIZE.x - 2, 36}, "", 15);
    // The box is 36 high and centred 19 above the button's lower edge, which leaves one unit under
    // it.
    b->giftName->raycastTarget = false;
    // The limit repeats the font size passed to AddText just above; change the two together.
    b->giftName->gameObject->AddComponent<FitTextToBox>()->maxSize = 15;
    // This passes the function, not a popup, so nothing is created until the button calls it with
    // a parent.
    b->receivedPopupTemplate = MakeReceivedPopup;
    return b;
}
}  // namespace

// --- Small makers ----------------------------------------------------------------------------------

RectTransform* CharacterPanelBuilder::AddRect(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                              Vector2 position, Vector2 size) {
    GameObject* go = parent->CreateChild(name);
    auto* rt = RectTransform::Ensure(go);
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    // With both anchors on one point this is the size itself. With stretched anchors it is added
    // to the parent's size: the grid's viewport gives {-8, -44} in a panel of 236 by 396 and so
    // becomes 228 by 352.
    rt->sizeDelta = size;
    return rt;
}

// Anchors at opposite corners and a size of zero make the child exactly as large as its parent,
// and it follows when the parent is resized.
RectTransform* CharacterPanelBuilder::AddStretched(GameObject* parent, const std::string& name) {
    return AddRect(parent, name, {0, 0}, {1, 1}, CENTER, {0, 0}, {0, 0});
}

// Places the image from the middle of its parent. No sprite is set, so until a caller assigns one
// it is a plain rectangle in the given colour, which is how the panels and button backs here are
// drawn. Callers that need another anchor change it afterwards and then set the position again.
engine::Image* CharacterPanelBuilder::AddImage(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color) {
    auto* image = AddRect(parent, name, CENTER, CENTER, CENTER, position, size)->gameObject->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* CharacterPanelBuilder::AddText(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, const std::string& text,
                                             float fontSize) {
    // The text keeps its default raycastTarget; callers that lay it over something clickable turn
    // that off themselves.
    auto* t = AddRect(parent, name, CENTER, CENTER, CENTER, position, size)->gameObject->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = Color::White();
    return t;
}

engine::Button* CharacterPanelBuilder::AddButton(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                                                 const std::string& label, Color color) {
    auto* image = AddImage(parent, name, position, size, color);
    auto* button = image->gameObject->AddComponent<engine::Button>();
    // An empty label creates no text child. The list switch and the confirm button look this child
    // up after AddButton returns, so both need a label that is not empty.
    if (!label.empty()) AddText(image->gameObject, "Text", {0, 0}, size, label, 18)->raycastTarget = false;
    return button;
}

// --- The doll --------------------------------------------------------------------------------------

CharacterPanelBuilder::DollLayers CharacterPanelBuilder::AddDollLayers(GameObject* doll) {
    // Every layer fills the doll's rectangle, so pictures drawn to the same frame line up without
    // offsets. They start with the empty sprite because an Image without one would show as a plain
    // block over the doll.
    auto layer = [&](const char* name) {
        auto* image = AddStretched(doll, name)->gameObject->AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->sprite = Art("empty-sprite");
        return image;
    };
    DollLayers l;
    // Back layers first, then the skin, then the pieces worn over it, the face and the head on top.
    l.headBack = layer("HeadBack");
    // The order of these calls is the drawing order, as each new child lies over the ones before
    // it. Moving a line changes which piece covers which.
    l.bodyBack = layer("BodyBack");
    l.legBack = layer("LegBack");
    l.skinImage = layer("Skin");
    l.leg = layer("Leg");
    l.shoes = layer("Shoes");
    l.body = layer("Body");
    l.faceBack = layer("FaceBack");
    l.face = layer("Face");
    l.glasses = layer("Glasses");
    l.head = layer("Head");

    // The glances play on the holder and not on the eye, which is its child. The clips' x
    // therefore adds to the eye's own position, which CharacterHandler receives as
    // eyeRectTransform, and does not overwrite it. Being made after the head, the holder also puts
    // the eye on top of the layers.
    auto* eyeHolder = AddRect(doll, "EyeHolder", CENTER, CENTER, CENTER, {0, 0}, {0, 0});
    eyeHolder->gameObject->AddComponent<AnchoredPositionTarget>();
    l.eye = AddImage(eyeHolder->gameObject, "Eye", {0, 0}, {40, 16});
    l.eye->raycastTarget = false;
    auto* animator = eyeHolder->gameObject->AddComponent<engine::Animator>();
    animator->AddState("Idle", Glance("Idle", 1, {{0, 0}}));
    // Read as {time, x}: the eye goes to -3 by 0.3 seconds, across to 3 by 0.8 and back to 0 at
    // 1.2. LookRight reaches 3 at 0.2, holds it until 0.8 and is back at 1.0.
    animator->AddState("LookLeftRight", Glance("LookLeftRight", 1.2f, {{0, 0}, {0.3f, -3}, {0.8f, 3}, {1.2f, 0}}));
    animator->AddState("LookRight", Glance("LookRight", 1.0f, {{0, 0}, {0.2f, 3}, {0.8f, 3}, {1.0f, 0}}));
    animator->SetDefaultState("Idle");
    animator->AddTransition("", "LookLeftRight", "LookLeftRight");
    animator->AddTransition("", "LookRight", "LookRight");
    // Both glances lead back to Idle, so each one runs through once and leaves the eye at rest.
    animator->AddExitTransition("LookLeftRight", "Idle");
    animator->AddExitTransition("LookRight", "Idle");
    l.eyeAnimator = animator;
    return l;
}

// Builds the doll at DOLL_WIDTH by DOLL_HEIGHT and fills in its CharacterHandler. AddDollLayers
// knows nothing of the handler and returns its images in a struct, so a new layer has to be added
// there and also copied over here.
CharacterHandler* CharacterPanelBuilder::BuildDoll(GameObject* parent) {
    auto* dollRect = AddRect(parent, "CharacterHandler", CENTER, CENTER, CENTER, {0, 0}, {DOLL_WIDTH, DOLL_HEIGHT});
    GameObject* doll = dollRect->gameObject;
    auto* h = doll->AddComponent<CharacterHandler>();
    h->rectTransform = dollRect;
    const DollLayers layers = AddDollLayers(doll);
    h->headBack = layers.headBack;
    h->bodyBack = layers.bodyBack;
    h->legBack = layers.legBack;
    h->skinImage = layers.skinImage;
    h->leg = layers.leg;
    h->shoes = layers.shoes;
    h->body = layers.body;
    h->faceBack = layers.faceBack;
    h->face = layers.face;
    h->glasses = layers.glasses;
    h->head = layers.head;
    h->eye = layers.eye;
    h->eyeRectTransform = layers.eye->rectTransform();
    h->eyeAnimator = layers.eyeAnimator;
    engine::Image* eyeImage = layers.eye;
    // The dots are children of the eye picture, so they go along with its position and with the
    // glances. The eye is 40 wide, from -20 to 20, so the centres at -12 and 16 both fall inside
    // it.
    auto dot = [&](const char* name, float x) {
        auto* d = AddImage(eyeImage->gameObject, name, {x, 3}, {3, 3}, Color(1, 1, 1, 0.9f));
        d->raycastTarget = false;
        return d->gameObject;
    };
    h->eyeDotLeft = dot("EyeDotLeft", -12);
    h->eyeDotRight = dot("EyeDotRight", 16);

    h->mouth = AddImage(doll, "Mouth", {0, 0}, {20, 12});
    h->mouth->raycastTarget = false;
    h->mouthRectTransform = h->mouth->rectTransform();
    // One holder for all six emitters: moving it moves the spot where every mood bursts, whichever
    // is played.
    h->particlesHolder = AddRect(doll, "ParticlesHolder", CENTER, CENTER, CENTER, {0, 0}, {0, 0});
    GameObject* holder = h->particlesHolder->gameObject;
    h->happyParticle = AddParticles(holder, "HappyParticle", {1, 0.85f, 0.3f, 1});
    h->loveParticle = AddParticles(holder, "LoveParticle", {1, 0.45f, 0.65f, 1});
    h->sadParticle = AddParticles(holder, "SadParticle", {0.4f, 0.6f, 1, 1});
    h->angryParticle = AddParticles(holder, "AngryParticle", {1, 0.3f, 0.25f, 1});
    h->surprisedParticle = AddParticles(holder, "SurprisedParticle", {1, 1, 1, 1});
    h->stomachFullParticle = AddParticles(holder, "StomachFullParticle", {0.55f, 0.85f, 0.35f, 1});

    h->emptySprite = Art("empty-sprite");
    // The eye pictures come in sets: one looking straight ahead, one left and one right for each
    // expression.
    h->normalEye = Art("doll/eye/normal");
    h->EyeLeft = Art("doll/eye/left");
    h->EyeRight = Art("doll/eye/right");
    h->seriousEye = Art("doll/eye/serious");
    h->seriousEyeLeft = Art("doll/eye/serious-left");
    h->seriousEyeRight = Art("doll/eye/serious-right");
    h->anyaEye = Art("doll/eye/anya");
    h->anyaEyeLeft = Art("doll/eye/anya-left");
    h->anyaEyeRight = Art("doll/eye/anya-right");
    h->angryEye = Art("doll/eye/angry");
    h->AngryEyeLeft = Art("doll/eye/angry-left");
    h->AngryEyeRight = Art("doll/eye/angry-right");
    h->sadEye = Art("doll/eye/sad");
    h->sadEyeLeft = Art("doll/eye/sad-left");
    h->sadEyeRight = Art("doll/eye/sad-right");
    h->stomachFullEye = Art("doll/eye/stomachfull");
    h->stomachFullEyeLeft = Art("doll/eye/stomachfull-left");
    h->stomachFullEyeRight = Art("doll/eye/stomachfull-right");
    h->stomachFullMouth = Art("doll/mouth/stomachfull");
    h->anyaMouth = Art("doll/mouth/anya");
    h->skinMaleTall = Art("doll/skin/MaleTall");
    h->skinMaleMedium = Art("doll/skin/MaleMedium");
    h->skinFemaleTall = Art("doll/skin/FemaleTall");
    h->skinFemaleMedium = Art("doll/skin/FemaleMedium");
    h->skinFemaleShort = Art("doll/skin/FemaleShort");
    h->skinFemaleTallDark = Art("doll/skin/FemaleTallDark");
    h->skinFemaleMediumDark = Art("doll/skin/FemaleMediumDark");
    h->skinMaleMediumDark = Art("doll/skin/MaleMediumDark");
    h->skinMaleTallDark = Art("doll/skin/MaleTallDark");
    h->skinFemaleTallWhite = Art("doll/skin/FemaleTallWhite");
    // These two read fields filled just above, so they must stay below them. Without a sprite the
    // eye and the mouth would be drawn as plain blocks.
    h->eye->sprite = h->normalEye;
    h->mouth->sprite = h->emptySprite;
    return h;
}

// --- The screen ------------------------------------------------------------------------------------

engine::GameObject* CharacterPanelBuilder::Build(GameObject* parent) {
    // The order in which the parts are added below decides what covers what: the stage first, then
    // the splash art, the light cone view, the gifts, the name and eidolons, the grid and the
    // buttons, with the costume picker last and on top.
    auto* rootRect = AddStretched(parent, "CharactersPanel");
    GameObject* root = rootRect->gameObject;
    root->AddComponent<engine::Image>()->color = {0.12f, 0.13f, 0.22f, 1};
    auto* panel = root->AddComponent<CharacterPanel>();
    auto* lightcones = root->AddComponent<CharacterLightconeHandler>();

    // The stage: the doll (with the orbit around it), the splash art and the light cone view.
    auto* characterView = AddStretched(root, "CharacterView");
    panel->characterCanvasGroup = characterView->gameObject->AddComponent<engine::CanvasGroup>();
    // A point without size that carries the scale. The doll is centred on it and so grows evenly
    // around it, and all sizes and offsets inside the doll stay in unscaled units.
    auto* dollStage = AddRect(characterView->gameObject, "DollStage", CENTER, CENTER, CENTER, {0, DOLL_STAGE_Y}, {0, 0});
    dollStage->localScale = {DOLL_STAGE_SCALE, DOLL_STAGE_SCALE, 1};
    CharacterHandler* doll = BuildDoll(dollStage->gameObject);
    // The shadow under the doll's feet goes where the doll goes, behind its layers.
    engine::Image* floor = AddImage(doll->gameObject, "Floor", {0, -DOLL_HEIGHT / 2 + 6}, {96, 20}, Color(0, 0, 0, 0.3f));
    // Its centre is 6 above the doll's lower edge and it is 20 high, so it reaches from 4 below
    // that edge to 16 above it.
    floor->raycastTarget = false;
    // BuildDoll has already added the layers, so as a new last child the shadow would lie over the
    // feet; it has to be moved to the front of the list.
    floor->gameObject->SetAsFirstSibling();
    // Inside the doll: the orbit goes wherever the doll goes, and changes sides among its layers.
    auto* orbitRect = AddRect(doll->gameObject, "LightconeOrbit", CENTER, CENTER, CENTER, {0, 0}, {0, 0});
    auto* orbit = orbitRect->gameObject->AddComponent<LightconeParticle>();
    orbit->rectTransform = orbitRect;
    orbit->size = 95;
    orbit->speed = 1.2f;
    orbit->emptySprite = Art("empty-sprite");
    // Returns the rectangle and hands the particle system back through the pointer argument, as
    // the orbit keeps both.
    auto particleSlot = [&](const char* name, engine::ParticleSystem** system) {
        auto* rt = AddRect(orbitRect->gameObject, name, CENTER, CENTER, CENTER, {0, 0}, {10, 10});
        rt->gameObject->AddComponent<engine::ParticleRenderer>();
        auto* ps = rt->gameObject->AddComponent<engine::ParticleSystem>();
        ps->Stop(true);
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 0.8f;
        ps->main.startSpeed = 12;
        ps->main.startSize = 5;
        ps->emission.rateOverTime = 25;
        // The stream is fully set up but switched off, so it takes turning emission on, as well as
        // playing the system, to see it. At 25 a second and a lifetime of 0.8 about 20 particles
        // are alive at once.
        ps->emission.enabled = false;
        *system = ps;
        return rt;
    };
    orbit->backParticleRect = particleSlot("BackParticles", &orbit->particleBack);
    orbit->frontParticleRect = particleSlot("FrontParticles", &orbit->particleFront);
    orbit->lightconeImage = AddImage(orbitRect->gameObject, "Lightcone", {0, 0}, {34, 48});
    orbit->lightconeImage->raycastTarget = false;
    orbit->lightconeGO = orbit->lightconeImage->gameObject;
    // The orbiting picture and the equipped slot further down both start inactive, so neither
    // shows as a blank rectangle before a light cone is set.
    orbit->lightconeGO->SetActive(false);
    lightcones->lightconeParticleHandler = orbit;

    auto* splash = AddStretched(root, "SplashArtView");
    panel->characterSplashArtCanvasGroup = splash->gameObject->AddComponent<engine::CanvasGroup>();
    panel->characterSplashArtCanvasGroup->alpha = 0;
    // Alpha 0 hides the view but does not by itself stop it from taking clicks, so both settings
    // are needed. The light cone view below starts the same way, which leaves the doll as the
    // first thing shown.
    panel->characterSplashArtCanvasGroup->blocksRaycasts = false;
    // Above the gifts and the eidolons, so nothing covers it.
    panel->characterSplashArt = AddImage(splash->gameObject, "CharacterSplashArt", {0, 105}, {350, 350});
    panel->characterSplashArt->raycastTarget = false;
    // Listed here so that it moves aside for the open grid; at SIDE_PICTURE_SCALE its 350 units
    // come down to 168.
    panel->sidePictures.push_back(panel->characterSplashArt->rectTransform());

    auto* lightconeView = AddStretched(root, "LightconeView");
    panel->lightconeCanvasGroup = lightconeView->gameObject->AddComponent<engine::CanvasGroup>();
    panel->lightconeCanvasGroup->alpha = 0;
    panel->lightconeCanvasGroup->blocksRaycasts = false;
    auto* lightconePicture = AddRect(lightconeView->gameObject, "LightconePicture", CENTER, CENTER, CENTER, {0, 105}, {250, 350});
    // The frames and the art are children of this rectangle, so listing it alone moves and shrinks
    // them as one picture.
    panel->sidePictures.push_back(lightconePicture);
    // Two faint frames made before the art, so they lie behind it. Shifted by 4 to either side,
    // they reach 129 at the outer edge where the art ends at 120, and they end 6 below its foot,
    // so a doubled rim shows.
    for (float x : {-4.0f, 4.0f}) {
        auto* frame = AddImage(lightconePicture->gameObject, "LightconeFrame", {x, -4}, {250, 342}, Color(1, 1, 1, 0.15f));
        frame->raycastTarget = false;
        panel->lightconeFrames.push_back(frame);
    }
    panel->lightconeSplashArt = AddImage(lightconePicture->gameObject, "LightconeSplashArt", {0, 0}, {240, 338});
    panel->lightconeSplashArt->raycastTarget = false;

    // Under the doll: the gifts just over the buttons row and, over them, the speech box when a line
    // is said. Both go away while the costume picker is open.
    auto* bottom = AddRect(root, "BottomArea", {0, 0}, {1, 0}, {0.5f, 0}, {0, BOTTOM_AREA_Y}, {-20, BOTTOM_AREA_HEIGHT});
    // The gifts and the speech box share this one group, so a single alpha hides them together.
    panel->giftsCanvasGroup = bottom->gameObject->AddComponent<engine::CanvasGroup>();
    auto* topic = AddRect(bottom->gameObject, "TopicPanel", {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 0});
    auto* dialogue = root->AddComponent<DialogueManager>();
    // Despite the field's name, this is the panel that holds the gifts, not the costume picker
    // built further down.
    dialogue->costumePanelRect = topic;
    // The box hangs from the top of the area while the gifts stand on its bottom. They keep clear
    // of each other as long as SPEECH_BOX_HEIGHT and GIFTS_HEIGHT together fit into
    // BOTTOM_AREA_HEIGHT; otherwise the box, being the later sibling, covers the upper gifts.
    auto* box = AddRect(bottom->gameObject, "DialogueBox", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, SPEECH_BOX_HEIGHT});
    box->gameObject->AddComponent<engine::Image>()->color = {1, 1, 1, 0.92f};
    dialogue->dialogueBox = box->gameObject;
    dialogue->dialogueBoxCanvasGroup = box->gameObject->AddComponent<engine::CanvasGroup>();
    dialogue->dialogueBoxCanvasGroup->alpha = 0;
    dialogue->dialogueBoxCanvasGroup->blocksRaycasts = false;
    dialogue->dialogueText = AddText(box->gameObject, "DialogueText", {0, 0}, {480, SPEECH_BOX_HEIGHT - 24}, "", 24);
    dialogue->dialogueText->color = {0.1f, 0.1f, 0.18f, 1};
    dialogue->dialogueText->gameObject->AddComponent<FitTextToBox>()->maxSize = 24;
    // Two rows of gifts at the most, anchored to the bottom so one row sits over the buttons.
    auto* giftsBack = AddRect(topic->gameObject, "Gifts", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, GIFTS_HEIGHT});
    auto* giftsHolder = AddRect(giftsBack->gameObject, "GiftsHolder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, 0});
    auto* giftsGrid = giftsHolder->gameObject->AddComponent<engine::GridLayoutGroup>();
    giftsGrid->cellSize = GIFT_CELL;
    giftsGrid->spacing = {GIFT_SPACING, GIFT_SPACING};
    // The column count is fixed, so the cells do not wrap to fit. The holder is 28 units narrower
    // than the screen's root (20 from the area and 8 from its own margin), and GIFT_COLUMNS cells
    // with their spacing must fit in that.
    giftsGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    giftsGrid->constraintCount = GIFT_COLUMNS;
    giftsGrid->childAlignment = engine::TextAnchor::LowerLeft;
    auto* gifts = giftsBack->gameObject->AddComponent<GiftsPanel>();
    gifts->giftsHolder = giftsHolder->gameObject;
    gifts->giftButtonTemplate = MakeGiftButton;

    // The name, the eidolons and the equipped light cone's slot.
    // It shows the description in splash-art mode: it wraps and shrinks to stay in its box.
    auto* name = AddRect(root, "CurrentCharacterName", {0, 1}, {0, 1}, {0, 1}, {100, -70}, {360, 84})->gameObject->AddComponent<engine::Text>();
    name->fontSize = 30;
    auto* nameFit = name->gameObject->AddComponent<FitTextToBox>();
    nameFit->maxSize = 30;
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->color = Color::White();
    panel->currentCharacterName = name;
    // Over the doll's head, the grid and the splash art.
    // Six discs with their number on them: gold when unlocked, dark when locked.
    constexpr float EIDOLON_STEP = EIDOLON_SIZE + 2;  // six fit between x 330 and the screen's edge
    panel->eidolonsHolder = AddRect(root, "EidolonsHolder", {0, 0}, {0, 0}, {0, 0}, {35, EIDOLON_ROW_Y}, {6 * EIDOLON_STEP, EIDOLON_SIZE + 4});
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5 centres six discs, from -2.5 to 2.5 steps around the holder's middle.
        // The holder's width and the loop count rest on the same six.
        auto* image = AddImage(panel->eidolonsHolder->gameObject, "EidolonButton", {(static_cast<float>(i) - 2.5f) * EIDOLON_STEP, 0},
                               {EIDOLON_SIZE, EIDOLON_SIZE});
        auto* button = image->gameObject->AddComponent<engine::Button>();
        button->disabledColor = Color::White();  // the locked picture says it, not a grey wash over it
        auto* e = image->gameObject->AddComponent<EidolonButton>();
        // Eidolons count from 1, the loop from 0: the first disc has index 1 and the mark "E1".
        e->eidolonIndex = i + 1;
        e->lockedSprite = Art("collection/eidolon-locked");
        e->unlockedSprite = Art("collection/eidolon-unlocked");
        e->mark = AddText(image->gameObject, "Mark", {0, 0}, {EIDOLON_SIZE, EIDOLON_SIZE}, "E" + std::to_string(i + 1), 15);
        e->mark->enableWordWrapping = false;
        e->mark->raycastTarget = false;
        // Called once the sprites and the mark are in place, so Setup has every part it may work
        // on. RefreshEidolons brings the discs in line with the copies owned later on.
        e->Setup(false);
        panel->eidolonButtons.push_back(e);
    }
    auto* lightconeSlot = AddRect(root, "EquippedLightcone", {1, 1}, {1, 1}, {1, 1}, {-20, -60}, {48, 66});
    lightconeSlot->gameObject->AddComponent<engine::Image>()->color = PANEL;
    lightcones->lightconeUI = lightconeSlot->gameObject;
    lightcones->lightconeImage = AddImage(lightconeSlot->gameObject, "LightconeImage", {0, 0}, {42, 59});
    lightcones->lightconeImage->raycastTarget = false;
    lightcones->lightconeImageRect = lightcones->lightconeImage->rectTransform();
    lightconeSlot->gameObject->SetActive(false);

    // The grid of characters and light cones, sliding in from the left.
    // Between the speech box and the eidolon row. Its slides are measured from 16 units left of the
    // screen, so the open grid ends well clear of the doll moved right beside it.
    auto* gridArea = AddRect(root, "GridArea", {0, 0}, {1, 1}, CENTER, {-8, 0}, {16, 0});
    // The area's left edge is 16 left of the screen's and its right edge matches the screen's.
    // With the pivot on the grid's right side, x 20 puts that side 4 units into the screen and the
    // rest of its 236 outside; alpha 0 hides the strip that is left.
    auto* grid = AddRect(gridArea->gameObject, "CharactersGrid", {0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {20, 92}, {236, 396});
    grid->gameObject->AddComponent<engine::Image>()->color = PANEL;
    auto* gridGroup = grid->gameObject->AddComponent<engine::CanvasGroup>();
    gridGroup->alpha = 0;
    panel->charactersPanel = grid;
    // Shifted down by 14, the viewport leaves 36 units free above it for the grid's two buttons
    // and 8 below. Its height of 352 shows five rows of 70 at a time.
    auto* viewport = AddRect(grid->gameObject, "Viewport", {0, 0}, {1, 1}, CENTER, {0, -14}, {-8, -44});
    // The image takes the drags, the mask clips the rows scrolled past the edges.
    viewport->gameObject->AddComponent<engine::Image>()->color = {0, 0, 0, 0.15f};
    viewport->gameObject->AddComponent<engine::Mask>();
    auto* scroll = viewport->gameObject->AddComponent<engine::ScrollRect>();
    // Starts with no height. Anchor and pivot are at the top, so the content grows downwards and
    // the first row stays at the upper edge.
    scroll->content = AddRect(viewport->gameObject, "Content", {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
    panel->gridListView = viewport->gameObject->AddComponent<engine::RecycledList>();
    panel->gridListView->scrollRect = scroll;
    panel->rowTemplate = MakeRow;
    // The grid's own buttons sit inside its top edge.
    panel->closeButton = AddButton(grid->gameObject, "CloseButton", {96, 178}, {32, 28}, "<", BUTTON);
    // It names the list a tap brings (a flat button: the toggle has no pictures to swap).
    panel->switchScrollViewModeButton = AddButton(grid->gameObject, "SwitchScrollViewModeButton", {-36, 178}, {156, 30}, "Show light cones", BUTTON);
    auto* toggle = panel->switchScrollViewModeButton->gameObject->AddComponent<ToggleButton>();
    toggle->button = panel->switchScrollViewModeButton;
    toggle->image = panel->switchScrollViewModeButton->GetComponent<engine::Image>();
    panel->switchScrollViewModeToggle = toggle;
    // Finds the text child that AddButton made from the label.
    panel->switchScrollViewModeLabel = panel->switchScrollViewModeButton->gameObject->GetComponentInChildren<engine::Text>(true);
    panel->switchScrollViewModeLabel->fontSize = 16;
    panel->switchScrollViewModeLabel->enableWordWrapping = false;
    panel->openButton = AddButton(root, "OpenButton", {0, 0}, {50, 50}, ">", BUTTON);
    auto* openRect = RectTransform::Of(panel->openButton->gameObject);
    openRect->anchorMin = openRect->anchorMax = {0, 0.5f};
    // Set again because the anchors have just moved from the parent's middle to its left edge. The
    // button is 50 wide and centred at -50, so it waits wholly outside the screen, between -75 and
    // -25.
    openRect->anchoredPosition = {-50, 80};
    panel->openButton->gameObject->AddComponent<engine::CanvasGroup>()->alpha = 0;
    panel->exitButton = AddButton(root, "ExitButton", {0, 0}, {60, 44}, "Back", BUTTON);
    auto* exitRect = RectTransform::Of(panel->exitButton->gameObject);
    exitRect->anchorMin = exitRect->anchorMax = {0, 1};
    // The pivot is still the button's middle, so a size of 60 by 44 here leaves 15 units to the
    // left edge and 8 to the top.
    exitRect->anchoredPosition = {45, -30};

    // The buttons row over the gifts, and the confirm button of the light cone selection.
    panel->buttonsHolder = AddRect(root, "ButtonsHolder", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {520, 60});
    panel->buttonsHolderCanvasGroup = panel->buttonsHolder->gameObject->AddComponent<engine::CanvasGroup>();
    GameObject* row = panel->buttonsHolder->gameObject;
    // At the confirm button's height: y 13 to 57, under the gifts.
    panel->openCostumeButton = AddButton(row, "OpenCostumeButton", {-190, 5}, {120, 44}, "Costumes", BUTTON);
    auto* lightconeButton = AddButton(row, "OpenLightconeSelectButton", {-60, 5}, {120, 44}, "Light cone", BUTTON);
    // The one click handler attached in this builder; the other buttons are passed on as pointers.
    // It captures a plain pointer, which holds because the handler sits on the root above this
    // button.
    lightconeButton->onClick.AddListener([lightcones] { lightcones->OpenLightconeSelect(); });
    // The three buttons are 120 wide with gaps of 10 and end at 130, while the holder reaches to
    // 260, so its right end stays free.
    panel->characterDisplaySwitchButton = AddButton(row, "CharacterDisplaySwitchButton", {70, 5}, {120, 44}, "Splash art", BUTTON);
    panel->confirmEquipLightconeButton = AddButton(root, "ConfirmSelectButton", {0, 0}, {130, 50}, "Equip", ACCENT);
    auto* confirmRect = RectTransform::Of(panel->confirmEquipLightconeButton->gameObject);
    confirmRect->anchorMin = confirmRect->anchorMax = {1, 0};
    // Centred 35 below the screen's lower edge and 50 high, so it is out of sight until it is
    // moved up.
    confirmRect->anchoredPosition = {-75, -35};
    panel->confirmEquipLightconeButton->interactable = false;
    // The panel and the light cone handler hold the same button, so a change made by one shows up
    // for the other.
    lightcones->confirmSelectButton = panel->confirmEquipLightconeButton;
    lightcones->confirmSelectText = panel->confirmEquipLightconeButton->gameObject->GetComponentInChildren<engine::Text>(true);
    lightcones->confirmSelectText->color = Color(0.1f, 0.1f, 0.16f, 1);  // white on gold cannot be read

    // The costume picker, off to the right until opened.
    // From just over the screen's foot to under the equipped light cone's slot; the gifts are away meanwhile.
    auto* costumes = AddRect(root, "CostumesPanel", {1, 0}, {1, 0}, {1, 0}, {200, 20}, {300, 800});
    costumes->gameObject->AddComponent<engine::Image>()->color = PANEL;
    panel->costumeCanvasGroup = costumes->gameObject->AddComponent<engine::CanvasGroup>();
    // At x 200 the picker's left 100 units are still inside the screen, so it is the group's
    // settings, not the position, that hide it and let clicks pass to what lies beneath.
    panel->costumeCanvasGroup->alpha = 0;
    panel->costumeCanvasGroup->interactable = false;
    panel->costumeCanvasGroup->blocksRaycasts = false;
    auto* picker = costumes->gameObject->AddComponent<CostumesPanel>();
    const char* filters[] = {"Head", "Body", "Leg"};
    for (int i = 0; i < 3; ++i)
        picker->filterButtons.push_back(AddButton(costumes->gameObject, std::string("Filter") + filters[i], {-95 + 95.0f * static_cast<float>(i), 0}, {86, 40},
                                                  filters[i], BUTTON));
    for (auto* b : picker->filterButtons) {
        auto* rt = RectTransform::Of(b->gameObject);
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        // The x still fits, since the old and the new anchors are both at half the width; y is now
        // counted from the panel's top. The buttons stand at -95, 0 and 95, and at 86 wide they
        // leave gaps of 9.
        rt->anchoredPosition = {rt->anchoredPosition.x, -30};
    }
    // The holder starts 60 below the panel's top, under the filter buttons, and ends 10 above its
    // foot: 730 of the 800 units, room for six rows, which take 700.
    auto* holder = AddRect(costumes->gameObject, "CostumesHolder", {0, 0}, {1, 1}, {0.5f, 1}, {0, -60}, {-20, -70});
    auto* costumeGrid = holder->gameObject->AddComponent<engine::GridLayoutGroup>();
    costumeGrid->cellSize = {90, 110};
    costumeGrid->spacing = {8, 8};
    costumeGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    costumeGrid->constraintCount = 3;
    picker->costumesHolder = costumeGrid;
    // The template takes a parent alone, so each lambda fixes the kind of button to make.
    picker->costumeButtonTemplate = [](GameObject* p) { return MakeCostumeButton(p, false); };
    picker->emptyButtonTemplate = [](GameObject* p) { return MakeCostumeButton(p, true); };
    picker->emptyText = AddText(costumes->gameObject, "EmptyText", {0, 0}, {260, 60}, "No costume for this slot yet", 20);
    // Hidden at first, so the message does not stand over the buttons before the picker has found
    // a slot without costumes.
    picker->emptyText->gameObject->SetActive(false);

    (void)doll;
    return root;
}

// A free function in front of Build: a caller needs nothing but its declaration, not the builder
// class.
GameObject* BuildCharacterPanel(GameObject* parent) { return CharacterPanelBuilder::Build(parent); }
