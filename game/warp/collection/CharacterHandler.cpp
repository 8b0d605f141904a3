/*
 * Shows one character as a stack of image layers and keeps the worn pieces, the layer sprites and
 * the piece IDs in the save record in step. Choosing a character empties the old layers and sends
 * the saved outfit through the same equip path that a single new piece takes, ending in a rule
 * that can replace one character's skin and face. A gift is looked up in the character's
 * preferences, counted against an overload limit and answered with a line, a sound and an emotion,
 * which a timer later turns back to normal. Zooms, moves and dances are tweens on the doll's one
 * rectangle, so they all start from whatever position and scale the last one left.
 */
#include "game/warp/collection/CharacterHandler.h"

#include <algorithm>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/SoundEvents.h"
#include "game/core/Utils.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/OverloadGiftResponsesDialogue.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/DialogueManager.h"
#include "game/warp/collection/ParticleControl.h"
#include "game/core/ui/UiTweens.h"

using engine::TransformTweens;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {
// The cue is a pointer to member, so a caller can name a sound without touching
// SoundEvents::Instance; it is read only once both singletons are known to exist, and otherwise
// nothing plays.
void PlaySound(engine::EventReference SoundEvents::*cue) {
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->*cue);
}

std::string TextForm(const ItemData* item, const char* type) {
    return item ? item->name + " (" + type + ")" : std::string("null");
}

void SetSprite(engine::Image* layer, const engine::SpritePtr& sprite) {
    if (layer) layer->sprite = sprite;
}

// Matches by ID as well as by address, so two objects for the same item count as equal. Null
// matches nothing, not even another null.
bool SameId(const Item* a, const Item* b) { return a && b && (a == b || a->itemID == b->itemID); }
}  // namespace

// Looked up again on each call instead of being kept, so callers work on the record the manager
// holds now. They must handle null, which means there is no manager or no loaded data.
GameData* CharacterHandler::LiveRecord() {
    using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
    auto* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

void CharacterHandler::Awake() {
    Instance = this;
    TakeLinks();
}

// Each link is filled only while it is still empty, so the repeated calls from Awake, Start and
// ResetGiftTracker keep what was found earlier.
void CharacterHandler::TakeLinks() {
    // The catalogue may still be loading when the doll wakes; the list is taken again until it is there.
    if (!overloadGiftResponses && AssetsManager::Instance) overloadGiftResponses = AssetsManager::Instance->overloadGiftResponsesDialogue;
    if (!rectTransform) rectTransform = engine::RectTransform::Of(gameObject);
    if (!eyeRectTransform && eye) eyeRectTransform = eye->rectTransform();
    if (!mouthRectTransform && mouth) mouthRectTransform = mouth->rectTransform();
}

void CharacterHandler::OnDestroy() {
    // If another handler has already put itself in Instance, destroying this one must not clear
    // that entry.
    if (Instance == this) Instance = nullptr;
}

void CharacterHandler::Start() {
    TakeLinks();
    ResetGiftTracker();
    StartCoroutine(BlinkRoutine());
    StartCoroutine(GlanceRoutine());
}

// Counts belong to one stay with a character: SetCurrentCharacter calls this, so switching away
// and back starts the overload limits from zero again.
void CharacterHandler::ResetGiftTracker() {
    TakeLinks();
    giftAmountTracker.clear();
    if (!overloadGiftResponses) return;
    for (const auto& entry : overloadGiftResponses->reponses)
        if (entry.item) giftAmountTracker[entry.item->itemID] = 0;
}

// --- Layers and fitting ------------------------------------------------------------------------

engine::Image* CharacterHandler::GetCorrespondingClotheImage(ClotheType type) const {
    switch (type) {
        case ClotheType::Head: return head;
        case ClotheType::Face: return face;
        case ClotheType::FaceBack: return faceBack;
        case ClotheType::Glasses: return glasses;
        case ClotheType::Body: return body;
        case ClotheType::BodyBack: return bodyBack;
        case ClotheType::Leg: return leg;
        case ClotheType::LegBack: return legBack;
        case ClotheType::Shoes: return shoes;
        case ClotheType::HeadBack: return headBack;
    }
    // Only a value outside the cases gets here. A listed type whose layer is not wired returns
    // null above without a warning, so callers check the pointer in both cases.
    engine::Log::Warning("Can't find corresponding image for clothe type of: " + std::to_string(static_cast<int>(type)));
    return nullptr;
}

engine::SpritePtr CharacterHandler::GetCorrespondingBodySprite(BodyType type) const {
    switch (type) {
        case BodyType::MaleTall: return skinMaleTall;
        case BodyType::MaleMedium: return skinMaleMedium;
        case BodyType::FemaleTall: return skinFemaleTall;
        case BodyType::FemaleMedium: return skinFemaleMedium;
        case BodyType::FemaleShort: return skinFemaleShort;
        case BodyType::MaleTallDark: return skinMaleTallDark;
        case BodyType::MaleMediumDark: return skinMaleMediumDark;
        case BodyType::FemaleTallDark: return skinFemaleTallDark;
        case BodyType::FemaleMediumDark: return skinFemaleMediumDark;
    }
    return nullptr;
}

// The pointers are handed out as they are, so entries can be null. The mouth is not among them.
std::vector<engine::Image*> CharacterHandler::Layers() const {
    return {eye, head, headBack, face, faceBack, glasses, body, bodyBack, leg, legBack, shoes, skinImage};
}

// Scales the eye directly and the mouth through ShowEmotion, which multiplies it by 0.3. The dark
// body types have no case here, nor in the two functions below, and take the default.
float CharacterHandler::EyeScale(BodyType type) {
    switch (type) {
        case BodyType::MaleTall: return 1.0f;
        case BodyType::MaleMedium: return 0.85f;
        case BodyType::FemaleTall: return 0.85f;
        case BodyType::FemaleMedium: return 0.8f;
        case BodyType::FemaleShort: return 0.72f;
        default: return 0.8f;
    }
}

// How far the mouth sits below the eye, in anchored units; callers subtract it from the eye's y.
float CharacterHandler::MouthDistance(BodyType type) {
    switch (type) {
        case BodyType::MaleTall: return 14;
        case BodyType::MaleMedium: return 12;
        case BodyType::FemaleTall: return 15;
        case BodyType::FemaleMedium: return 9;
        case BodyType::FemaleShort: return 8;
        default: return 10;
    }
}

// The anchored y that goes with the doubled scale in EquipClothe. Negative values push the
// enlarged doll down, which keeps its upper part in view.
float CharacterHandler::ZoomInHeight(BodyType type) {
    switch (type) {
        case BodyType::MaleTall: return -130;
        case BodyType::MaleMedium: return -100;
        case BodyType::FemaleTall: return -130;
        case BodyType::FemaleMedium: return -100;
        case BodyType::FemaleShort: return 0;
        default: return -100;
    }
}

// With fitting, the piece is adjusted to the current character's body type; without it, the piece
// lies unchanged at the layer's origin, as a character's own default clothes do.
void CharacterHandler::PlacePiece(const CharacterClothing& piece, bool useFitting) {
    engine::Image* layer = GetCorrespondingClotheImage(piece.type);
    if (!layer) return;
    auto* rt = layer->rectTransform();
    if (useFitting && currentCharacter) {
        const ClothingSizeSettings fit = piece.GetClothingSizeSettings(currentCharacter->bodyType, piece.type);
        rt->anchoredPosition = fit.offset;
        rt->localScale = {fit.scaleFactor.x, fit.scaleFactor.y, 0};
        rt->localEulerAngles = fit.rotation;
    } else {
        // The layer still carries the offset, scale and rotation of the piece it showed before, so
        // all three have to be reset.
        rt->anchoredPosition = {0, 0};
        rt->localScale = {1, 1, 1};
        rt->localEulerAngles = {0, 0, 0};
    }
    layer->sprite = CollectionArt::Get(piece.sprite);
}

// Layers are emptied by type, whichever piece drew there last. Clearing must therefore come before
// a new piece is placed, or it would wipe the new sprite.
void CharacterHandler::ClearPieceLayers(const CharacterClothing& piece) {
    SetSprite(GetCorrespondingClotheImage(piece.type), emptySprite);
    for (const auto& side : piece.sideClothings)
        if (side) SetSprite(GetCorrespondingClotheImage(side->type), emptySprite);
}

// --- Switching, equipping, removing --------------------------------------------------------------

void CharacterHandler::SetCurrentCharacter(const std::shared_ptr<Character>& character) {
    // Has to be set before any piece is put on: EquipClothe does nothing without a character, the
    // fitting reads its body type and the record is found by its ID.
    currentCharacter = character;
    ResetGiftTracker();
    // The old pieces are cleared directly and not through RemoveEquipedClothe, because
    // currentCharacter is already the new one and that call would write the remains of the old
    // outfit into the new character's record.
    for (const auto& piece : currentEquippedClothes)
        if (piece) ClearPieceLayers(*piece);
    currentEquippedClothes.clear();
    if (!character) return;
    // The exception by ID changes the skin sprite only; clothing fit, eye scale and mouth distance
    // still follow bodyType.
    SetSprite(skinImage, character->itemID == "Arlan" ? skinMaleMediumDark : GetCorrespondingBodySprite(character->bodyType));
    // Each EquipClothe rewrites the saved IDs from the pieces worn so far. For pieces A, B and C
    // the record holds A, then A and B, and is whole again only when the loop ends.
    if (GameData* record = LiveRecord())
        for (const auto& piece : record->GetEquippedClothings(character->itemID)) EquipClothe(piece, true);
    // The face piece must be on by now, since ApplyFaceAnchors reads its sprite. ShowEmotion sets
    // the mouth relative to the eye's present position, which may still be the last character's,
    // so the anchors come after it and correct both.
    ShowEmotion(EmotionType::Normal, character.get());
    ApplyFaceAnchors();
    if (CharacterLightconeHandler::Instance) CharacterLightconeHandler::Instance->EquipOldLightcone();
}

void CharacterHandler::ApplyFaceAnchors() {
    if (!face) return;
    const auto* faceRect = face->rectTransform();
    const Vector2 size = faceRect->size();
    const Vector2 pivot = face->sprite ? face->sprite->pivot : Vector2{0.5f, 0.5f};
    // Turns the sprite's pivot, a fraction of its size, into an offset from the rectangle's
    // centre. A 200 by 300 face with pivot (0.5, 0.6) gives (0, 30); the particles then sit at (0,
    // 0) and a MaleTall mouth at (0, 16). Without a sprite the centre itself is used.
    const Vector2 anchor{pivot.x * size.x - size.x / 2, pivot.y * size.y - size.y / 2};
    if (eyeRectTransform) eyeRectTransform->anchoredPosition = anchor;
    if (particlesHolder) particlesHolder->anchoredPosition = anchor - Vector2{0, 30};
    const float mouthDistance = currentCharacter ? MouthDistance(currentCharacter->bodyType) : MouthDistance(BodyType::MaleTall);
    if (mouthRectTransform) mouthRectTransform->anchoredPosition = anchor - Vector2{0, mouthDistance};
}

// equipForNewCharacter marks the replay of a saved outfit: splash art stays open and the doll does
// not zoom for each piece. The light cone view is closed in either case.
void CharacterHandler::EquipClothe(const std::shared_ptr<CharacterClothing>& clothe, bool equipForNewCharacter) {
    if (!currentCharacter || !clothe) return;
    auto previous = GetEquippedClotheOfType(clothe->type);
    if (auto* panel = CharacterPanel::Instance) {
        if (panel->isShowingSplashArt && !equipForNewCharacter) panel->SwitchCharacterDisplay();
        if (panel->lightconeCanvasGroup && panel->lightconeCanvasGroup->alpha >= 1) panel->HideLightconeShowCharacter();
    }
    // The worn piece of the same type has to leave first, because removal empties the layer by
    // type. Equipping a piece that is already on takes the same way, so it is taken off and put
    // back, not listed twice.
    if (previous) RemoveEquipedClothe(previous);
    if (!equipForNewCharacter && rectTransform) {
        // A leg piece brings the doll back to full view at scale 1 and y 0. Other types zoom to
        // scale 2 and shift it, for example to y -130 for FemaleTall.
        if (clothe->type == ClotheType::Leg) {
            TransformTweens::Scale(rectTransform, 1, 0.5f);
            UiTweens::AnchoredY(rectTransform, 0, 0.3f);
        } else {
            TransformTweens::Scale(rectTransform, 2, 0.5f);
            UiTweens::AnchoredY(rectTransform, ZoomInHeight(currentCharacter->bodyType), 0.3f);
        }
    }
    AddEquipClothe(clothe);
}

// Uses currentCharacter and clothe without checking them; EquipClothe has turned null away before
// calling.
void CharacterHandler::AddEquipClothe(const std::shared_ptr<CharacterClothing>& clothe) {
    if (!HasClotheEquipped(clothe.get())) currentEquippedClothes.push_back(clothe);
    const bool ownPiece = currentCharacter->defaultClothes && currentCharacter->defaultClothes->HasClothe(clothe.get());
    RewriteOutfitRecord();
    PlacePiece(*clothe, !ownPiece);
    // Side pieces are fitted even when the main piece is the character's own. They are drawn here
    // but not listed, so the record holds the main piece alone and its sides return with it.
    for (const auto& side : clothe->sideClothings)
        if (side) PlacePiece(*side, true);
    // Comes last because it may replace the face that was just placed.
    SpecialSkinCheck();
}

void CharacterHandler::RemoveEquipedClothe(const std::shared_ptr<CharacterClothing>& clothe) {
    if (!clothe) return;
    // The list's own pointer is gone after this, yet clothe is read again below. The caller must
    // hold a separate copy, as EquipClothe does with previous.
    TakeOut(clothe.get());
    RewriteOutfitRecord();
    ClearPieceLayers(*clothe);
    SpecialSkinCheck();
}

// Changes the list only. Callers clear the layers and rewrite the record themselves, which lets
// SpecialSkinCheck make several changes and save once.
void CharacterHandler::TakeOut(const CharacterClothing* piece) {
    std::erase_if(currentEquippedClothes, [piece](const auto& p) { return p.get() == piece; });
}

// Compares addresses, not IDs: another object with the same itemID counts as not worn.
bool CharacterHandler::HasClotheEquipped(const CharacterClothing* clothe) const {
    return std::any_of(currentEquippedClothes.begin(), currentEquippedClothes.end(), [clothe](const auto& p) { return p.get() == clothe; });
}

std::shared_ptr<CharacterClothing> CharacterHandler::GetEquippedClotheOfType(ClotheType type) const {
    for (const auto& p : currentEquippedClothes)
        if (p && p->type == type) return p;
    return nullptr;
}

// Rebuilds the saved IDs from the whole list, so it can follow any change to it. Without a record,
// a character or an outfit entry, the pieces stay on the doll but nothing is saved.
void CharacterHandler::RewriteOutfitRecord() {
    GameData* record = LiveRecord();
    if (!record || !currentCharacter) return;
    CharacterEquippedClothing* outfit = record->GetCharacterEquippedClothing(currentCharacter->itemID);
    if (!outfit) return;
    outfit->clotheIDs.clear();
    // Entries are used without a null check, so the list must never hold null; EquipClothe and
    // ReplaceSlot both reject it before a piece is added.
    for (const auto& p : currentEquippedClothes) outfit->clotheIDs.push_back(p->itemID);
}

// The face rule's own way to swap a piece. It does not go through EquipClothe, since that ends in
// SpecialSkinCheck, which calls this, and the two would call each other without end. A null piece
// leaves the slot as it is.
void CharacterHandler::ReplaceSlot(const std::shared_ptr<CharacterClothing>& piece) {
    if (!piece) return;
    // Collected first because TakeOut erases from the list being walked. The copies also keep each
    // piece alive until its layers are cleared.
    std::vector<std::shared_ptr<CharacterClothing>> leaving;
    for (const auto& p : currentEquippedClothes)
        if (p->type == piece->type && p != piece) leaving.push_back(p);
    for (const auto& p : leaving) {
        TakeOut(p.get());
        ClearPieceLayers(*p);
    }
    if (!HasClotheEquipped(piece.get())) currentEquippedClothes.push_back(piece);
    const bool ownPiece = currentCharacter->defaultClothes && currentCharacter->defaultClothes->HasClothe(piece.get());
    PlacePiece(*piece, !ownPiece);
}

// The special skin and face of one character. The face rule owns the face slots: whichever face it
// puts on replaces every other face and face-back piece, so the outfit never holds two faces.
void CharacterHandler::SpecialSkinCheck() {
    if (!currentCharacter || currentCharacter->itemID != ACHERON_ID) return;
    // True only while every listed ID is worn, so it is tested after each equip and each removal:
    // the last missing piece switches the look on, and taking any one off switches it back.
    const bool special = std::all_of(acheronSpecialClothes.begin(), acheronSpecialClothes.end(), [this](const std::string& id) {
        return std::any_of(currentEquippedClothes.begin(), currentEquippedClothes.end(), [&](const auto& p) { return p->itemID == id; });
    });
    // Stays null when the catalogue is not there or lacks the piece; the skin still changes then,
    // but the special face is skipped.
    std::shared_ptr<CharacterClothing> specialFace;
    if (AssetsManager::Instance) {
        auto it = AssetsManager::Instance->characterClothingDict.find(ACHERON_SPECIAL_FACE);
        if (it != AssetsManager::Instance->characterClothingDict.end()) specialFace = it->second;
    }
    if (special) {
        SetSprite(skinImage, skinFemaleTallWhite);
        if (specialFace) {
            ReplaceSlot(specialFace);
            // Unlike ordinary side pieces, the first side of this face becomes a list entry of its
            // own and is saved. A face without sides empties the face-back slot instead, so the
            // old back does not show behind it.
            if (!specialFace->sideClothings.empty()) ReplaceSlot(specialFace->sideClothings.front());
            else if (auto back = GetEquippedClotheOfType(ClotheType::FaceBack)) {
                TakeOut(back.get());
                ClearPieceLayers(*back);
            }
        }
    } else {
        SetSprite(skinImage, skinFemaleTall);
        const auto& own = currentCharacter->defaultClothes;
        // Done apart from the swap below, so the special face goes even if the character has no
        // default clothes to take its place.
        if (specialFace && HasClotheEquipped(specialFace.get())) {
            TakeOut(specialFace.get());
            ClearPieceLayers(*specialFace);
            // Only the list entry is left to drop; ClearPieceLayers has just emptied the side
            // piece's layer.
            if (!specialFace->sideClothings.empty() && specialFace->sideClothings.front()) TakeOut(specialFace->sideClothings.front().get());
        }
        if (own) {
            ReplaceSlot(own->GetClotheOfType(ClotheType::Face));
            ReplaceSlot(own->GetClotheOfType(ClotheType::FaceBack));
        }
    }
    // AddEquipClothe and RemoveEquipedClothe saved the outfit before this rule changed it, so the
    // record is written once more.
    RewriteOutfitRecord();
}

// --- Faces -----------------------------------------------------------------------------------------

engine::SpritePtr CharacterHandler::GetCorrespondingEye(EmotionType emotion, const Character* character) const {
    const std::string id = character ? character->itemID : std::string();
    const bool right = id == "kaeya";
    const bool left = id == "beidou" || id == "fischl";
    // Chooses among the pair, the left-only and the right-only sprite: kaeya gets the right one,
    // beidou and fischl the left one, anyone else the pair. Angry below has a single sprite for
    // all.
    auto pick = [&](const engine::SpritePtr& any, const engine::SpritePtr& l, const engine::SpritePtr& r) { return right ? r : left ? l : any; };
    switch (emotion) {
        case EmotionType::Normal: return pick(normalEye, EyeLeft, EyeRight);
        case EmotionType::Happy:
        case EmotionType::Giggle:
        case EmotionType::Love: return pick(anyaEye, anyaEyeLeft, anyaEyeRight);
        case EmotionType::Sad: return pick(sadEye, sadEyeLeft, sadEyeRight);
        case EmotionType::Angry: return angryEye;
        case EmotionType::Serious:
        case EmotionType::Surprised: return pick(seriousEye, seriousEyeLeft, seriousEyeRight);
        case EmotionType::StomachFull: return pick(stomachFullEye, stomachFullEyeLeft, stomachFullEyeRight);
    }
    engine::Log::Warning("Can't find corresponding eye for emotion: " + std::to_string(static_cast<int>(emotion)));
    return nullptr;
}

// Leaves emotionElapsed alone, so the emotion lasts until the running cooldown ends. A caller that
// wants the full time sets the timer to 0 first, as ReceiveGift does.
void CharacterHandler::ShowEmotion(EmotionType emotion, const Character* character) {
    switch (emotion) {
        case EmotionType::Normal: break;
        case EmotionType::Happy:
        case EmotionType::Giggle: ParticleControl::Play(happyParticle); break;
        case EmotionType::Sad: ParticleControl::Play(sadParticle); break;
        case EmotionType::Angry:
        case EmotionType::Serious: ParticleControl::Play(angryParticle); break;
        case EmotionType::Love: ParticleControl::Play(loveParticle); break;
        case EmotionType::Surprised: ParticleControl::Play(surprisedParticle); break;
        case EmotionType::StomachFull: ParticleControl::Play(stomachFullParticle); break;
    }
    // Without a character the face takes the MaleTall measures.
    const BodyType bodyType = character ? character->bodyType : BodyType::MaleTall;
    const float eyeScale = EyeScale(bodyType);
    if (eye) {
        eye->sprite = GetCorrespondingEye(emotion, character);
        // The rectangle follows each sprite's own size, reduced by 3.25: a 130 by 65 sprite
        // becomes 40 by 20. Without a sprite the last size stays.
        if (eyeRectTransform && eye->sprite) eyeRectTransform->sizeDelta = Vector2{eye->sprite->width(), eye->sprite->height()} / 3.25f;
        const bool dots = emotion == EmotionType::Normal;
        const std::string id = character ? character->itemID : std::string();
        if (id == "kaeya") {
            if (eyeDotLeft) eyeDotLeft->SetActive(false);
        } else if (id == "beidou" || id == "fischl") {
            if (eyeDotRight) eyeDotRight->SetActive(false);
        } else {
            if (eyeDotLeft) eyeDotLeft->SetActive(dots);
            if (eyeDotRight) eyeDotRight->SetActive(dots);
        }
        if (eyeRectTransform) eyeRectTransform->localScale = {eyeScale, eyeScale, eyeScale};
    }
    if (mouth) {
        const bool smile = emotion == EmotionType::Happy || emotion == EmotionType::Giggle || emotion == EmotionType::Love;
        // Emotions with no mouth of their own get the empty sprite, which also removes a smile
        // left by the emotion before.
        mouth->sprite = smile ? anyaMouth : emotion == EmotionType::StomachFull ? stomachFullMouth : emptySprite;
        if (mouthRectTransform) {
            // The mouth shrinks along with the eye: for FemaleTall, 0.3 times 0.85 gives 0.255.
            const float s = 0.3f * eyeScale;
            mouthRectTransform->localScale = {s, s, s};
            const Vector2 eyeAt = eyeRectTransform ? eyeRectTransform->anchoredPosition : Vector2{};
            // Placed from the eye's present position, so it stays below the eye wherever
            // ApplyFaceAnchors put it: an eye at y 30 on MaleTall gives a mouth at y 16.
            mouthRectTransform->anchoredPosition = eyeAt - Vector2{0, MouthDistance(bodyType)};
            if (mouth->sprite) mouthRectTransform->sizeDelta = {mouth->sprite->width(), mouth->sprite->height()};
        }
    }
}

void CharacterHandler::Update() {
    if (!eye) return;
    if (!currentCharacter) {
        eye->gameObject->SetActive(false);
        return;
    }
    eye->gameObject->SetActive(true);
    // The timer also runs while the face is already normal. That repeat goes unnoticed, since
    // Normal plays no particles.
    emotionElapsed += engine::Time::deltaTime;
    if (emotionElapsed >= emotionCooldown) {
        emotionElapsed = 0;
        ShowEmotion(EmotionType::Normal, currentCharacter.get());
    }
}

engine::Routine CharacterHandler::BlinkRoutine() {
    while (true) {
        // Even the shortest wait far outlasts the 0.2-second blink, so the height read below is
        // not that of an eye still half closed from the last one. A missing eye returns to this
        // wait and does not spin.
        co_await engine::WaitForSeconds(engine::Random::Range(6.0f, 12.0f));
        if (!eyeRectTransform) continue;
        auto* rt = eyeRectTransform;
        // Back to the eye's own height, not to 1: the body type scales the eye.
        const float open = rt->localScale.y;
        auto seq = Tweens::NewSequence();
        seq->SetTarget(rt->gameObject);
        seq->Append(Tweens::To<float>([rt] { return rt->localScale.y; }, [rt](float v) { rt->localScale.y = v; }, 0, 0.1f, rt->gameObject));
        seq->Append(Tweens::To<float>([rt] { return rt->localScale.y; }, [rt](float v) { rt->localScale.y = v; }, open, 0.1f, rt->gameObject));
    }
}

engine::Routine CharacterHandler::GlanceRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(7.0f, 15.0f));
        if (eyeAnimator) eyeAnimator->SetTrigger("LookLeftRight");
    }
}

// --- Gifts -----------------------------------------------------------------------------------------

const ItemPreference* CharacterHandler::FindPreference(const Item* gift) const {
    // The result points into the current character's own list, so it must not be kept beyond a
    // change of character. Null means the character has no opinion on the gift, and it is refused.
    if (!currentCharacter) return nullptr;
    for (const auto& pref : currentCharacter->itemPreferences)
        if (SameId(pref.item.get(), gift)) return &pref;
    return nullptr;
}

bool CharacterHandler::AcceptsGift(const Item* gift) const {
    if (FindPreference(gift)) return true;
    engine::Log::Info("Can't find a match for item: " + TextForm(gift, "Item") + " in character preferences for " +
                      TextForm(currentCharacter.get(), "Character"));
    return false;
}

void CharacterHandler::ReceiveGift(const std::shared_ptr<Item>& gift) {
    // Restarts the cooldown before the gift is checked, so a refused gift also prolongs the face
    // now shown.
    emotionElapsed = 0;
    const ItemPreference* preference = FindPreference(gift.get());
    if (!preference) {
        // Called for its log line; the answer is already known to be false.
        AcceptsGift(gift.get());
        return;
    }
    if (auto* panel = CharacterPanel::Instance) {
        if (panel->isShowingSplashArt) panel->SwitchCharacterDisplay();
        if (panel->lightconeCanvasGroup && panel->lightconeCanvasGroup->alpha >= 1) panel->HideLightconeShowCharacter();
    }
    if (preference->giftAction) preference->giftAction->Execute();
    Bounce();

    const ItemResponseTooMuch* overload = nullptr;
    if (overloadGiftResponses)
        for (const auto& entry : overloadGiftResponses->reponses)
            if (SameId(entry.item.get(), gift.get())) {
                overload = &entry;
                break;
            }
    // An item without an overload entry has no limit: it always gets the character's reaction.
    bool overloaded = false;
    if (overload) {
        // The gift is counted before the comparison, so the one that reaches the threshold already
        // overloads. With a threshold of 3, the first two get the normal reaction and the third
        // and later ones the full stomach, until the tracker is reset.
        const int count = ++giftAmountTracker[gift->itemID];
        overloaded = count >= overload->threshold;
    }
    auto say = [](const std::string& line) {
        if (DialogueManager::Instance) DialogueManager::Instance->SetDialogue(line);
    };
    if (overloaded) {
        PlaySound(&SoundEvents::sickEmotion);
        ShowEmotion(EmotionType::StomachFull, currentCharacter.get());
        // overloadGiftResponses cannot be null here, because overload points into its list.
        say(overloadGiftResponses->GetRandomResponse(overload->item.get()));
        return;
    }
    engine::EventReference SoundEvents::*cue = nullptr;
    EmotionType emotion = EmotionType::Normal;
    switch (preference->preferenceType) {
        case CharacterReaction::Loves: cue = &SoundEvents::loveEmotion, emotion = EmotionType::Love; break;
        case CharacterReaction::Likes: cue = &SoundEvents::happyEmotion, emotion = EmotionType::Happy; break;
        case CharacterReaction::Neutral: cue = &SoundEvents::normalEmotion, emotion = EmotionType::Normal; break;
        // Shares its sound and particles with ReallyDislikes below; only the eyes differ, serious
        // here and angry there.
        case CharacterReaction::Dislikes: cue = &SoundEvents::angryEmotion, emotion = EmotionType::Serious; break;
        case CharacterReaction::ReallyDislikes: cue = &SoundEvents::angryEmotion, emotion = EmotionType::Angry; break;
        case CharacterReaction::HeartBroken: cue = &SoundEvents::sadEmotion, emotion = EmotionType::Sad; break;
        case CharacterReaction::Intrigued: cue = &SoundEvents::surprisedEmotion, emotion = EmotionType::Surprised; break;
    }
    say(preference->GetRandomResponse());
    // A preference value outside the cases still gets its spoken line, but no sound and no change
    // of face.
    if (!cue) return;
    PlaySound(cue);
    ShowEmotion(emotion, currentCharacter.get());
}

void CharacterHandler::Bounce() {
    if (!rectTransform) return;
    auto* rt = rectTransform;
    // The bounce is relative to the present scale, so it also suits a zoomed doll: from 1 it runs
    // 0.98, 1.09, 1, and from 2 it runs 1.98, 2.09, 2, taking 0.3 seconds in all.
    const float s = rt->localScale.x;
    auto seq = Tweens::NewSequence();
    seq->SetTarget(gameObject);
    seq->Append(TransformTweens::Scale(rt, s - 0.02f, 0.05f));
    auto up = TransformTweens::Scale(rt, s + 0.09f, 0.15f);
    up->SetEase(engine::Ease::InOutBack);
    seq->Append(up);
    seq->Append(TransformTweens::Scale(rt, s, 0.1f));
}

// --- Moves and dances ------------------------------------------------------------------------------

void CharacterHandler::CharacterPanelOpenMoveToRight() {
    // Moves x only, so a height set by the clothing zoom is kept.
    if (rectTransform) UiTweens::AnchoredX(rectTransform, 150, 0.5f);
}

void CharacterHandler::CharacterPanelCloseMoveToCenter() {
    if (rectTransform) UiTweens::AnchoredX(rectTransform, 0, 0.5f);
}

void CharacterHandler::MoveDoll(Vector2 position) {
    if (eyeAnimator) eyeAnimator->SetTrigger("LookRight");
    if (!rectTransform) return;
    auto* rt = rectTransform;
    UiTweens::Anchored(rt, position, 0.8f);
    // Undoes the zoom that equipping a piece may have left, while the doll slides to its new
    // place.
    TransformTweens::Scale(rt, 1, 0.5f);
    auto seq = Tweens::NewSequence();
    seq->SetTarget(gameObject);
    // The lean, pause and straightening take 0.4, 0.2 and 0.3 seconds, so the doll stands upright
    // 0.1 seconds after the 0.8-second slide ends.
    seq->Append(TransformTweens::Rotate(rt, {0, 0, -10}, 0.4f));
    seq->AppendInterval(0.2f);
    seq->Append(TransformTweens::Rotate(rt, {0, 0, 0}, 0.3f));
}

void CharacterHandler::CostumeOpenMoveToLeft() { MoveDoll({-175, 0}); }

void CharacterHandler::CostumeCloseMoveToCenter() { MoveDoll({0, 0}); }

void CharacterHandler::EidolonDance(int eidolon) {
    if (eidolon < 1 || eidolon > 6) {
        engine::Log::Warning("Invalid eidolon: " + std::to_string(eidolon));
        return;
    }
    // May be null, as may the character: each dance then still shows its face and plays its sound,
    // and only the movement is left out.
    auto* rt = rectTransform;
    const Character* who = currentCharacter.get();
    switch (eidolon) {
        case 1: {
            ShowEmotion(EmotionType::Happy, who);
            if (rt) {
                // Starts from the ground so that the hops return to it: eight yoyo legs of 0.2
                // seconds are four jumps to 80 and back, and the even count ends at 0.
                rt->anchoredPosition.y = 0;
                UiTweens::AnchoredY(rt, 80, 0.2f)->SetLoops(8, engine::LoopType::Yoyo);
            }
            PlaySound(&SoundEvents::clownHorn);
            break;
        }
        case 2:
            ShowEmotion(EmotionType::StomachFull, who);
            if (rt) TransformTweens::Spin(rt, {0, 0, 1440}, 0.8f);
            PlaySound(&SoundEvents::sickEmotion);
            break;
        case 3: {
            ShowEmotion(EmotionType::Happy, who);
            if (rt) {
                auto seq = Tweens::NewSequence();
                seq->SetTarget(gameObject);
                seq->Append(Tweens::Shake([rt] { return rt->localScale; }, [rt](Vector3 v) { rt->localScale = v; }, 0.5f, {1, 1, 1}, 10, 90,
                                          false, true, gameObject));
                // A shake on the scale can end anywhere near its start, so the sequence settles it
                // at 1.
                seq->Append(TransformTweens::Scale(rt, 1, 0.2f));
                auto get = [rt] { return Vector3{rt->anchoredPosition.x, rt->anchoredPosition.y, 0}; };
                auto set = [rt](Vector3 v) { rt->anchoredPosition = {v.x, v.y}; };
                // Not appended to the sequence, so the position shakes together with the scale and
                // not after it.
                Tweens::Shake(get, set, 0.5f, {1, 1, 1}, 10, 90, false, true, gameObject);
            }
            PlaySound(&SoundEvents::normalEmotion);
            break;
        }
        case 4: {
            ShowEmotion(EmotionType::StomachFull, who);
            if (rt) {
                auto seq = Tweens::NewSequence();
                seq->SetTarget(gameObject);
                auto pulse = TransformTweens::Scale(rt, 3, 0.2f);
                // From scale 1 the three yoyo legs run to 3, back to 1 and to 3 again. The odd
                // count ends enlarged, which is why the sequence closes with a scale to 1.
                pulse->SetLoops(3, engine::LoopType::Yoyo);
                seq->Append(pulse);
                // Joined to the pulse, so both start together: four turns in 1.2 seconds, against
                // 0.6 seconds of pulsing.
                seq->Join(TransformTweens::Spin(rt, {0, 0, 1440}, 1.2f));
                seq->Append(TransformTweens::Scale(rt, 1, 0.1f));
            }
            PlaySound(&SoundEvents::sickEmotion);
            break;
        }
        case 5:
            ShowEmotion(EmotionType::Happy, who);
            if (rt) TransformTweens::Spin(rt, {0, 1440, 0}, 1.5f);
            PlaySound(&SoundEvents::happyEmotion);
            break;
        case 6:
            ShowEmotion(EmotionType::Normal, who);
            // The normal face holds while the doll swells; the routine itself shows the surprise
            // at the end, about 3.2 seconds later.
            StartCoroutine(EidolonSixRoutine());
            break;
    }
}

engine::Routine CharacterHandler::EidolonSixRoutine() {
    engine::TweenPtr grow;
    if (rectTransform) grow = TransformTweens::Scale(rectTransform, 5, 2);
    co_await engine::WaitForSeconds(2);
    // The grow tween may still have its last step to run this frame; it must not undo the pop.
    if (grow) grow->Kill();
    // Vanishes in one step, without a tween, so that it falls together with the pop sound. The
    // rectangle is checked again after each wait.
    if (rectTransform) rectTransform->localScale = {0, 0, 0};
    PlaySound(&SoundEvents::pop);
    co_await engine::WaitForSeconds(1);
    if (rectTransform) TransformTweens::Scale(rectTransform, 0.5f, 0.2f);
    // Waits out the 0.2-second tween, so the surprise comes when the doll has finished
    // reappearing. The character is read afresh below, since it may have changed during the waits.
    co_await engine::WaitForSeconds(0.2f);
    ShowEmotion(EmotionType::Surprised, currentCharacter.get());
    PlaySound(&SoundEvents::surprisedEmotion);
}
