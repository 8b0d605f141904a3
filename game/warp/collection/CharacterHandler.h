#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/BodyType.h"
#include "game/catalogue/ClotheType.h"
#include "game/warp/collection/EmotionType.h"

namespace engine {
class ParticleSystem;
}
struct Character;
struct CharacterClothing;
struct Item;
struct ItemPreference;
struct OverloadGiftResponsesDialogue;
class GameData;

// The character on the main screen: a doll of image layers dressed in the selected character's outfit,
// with faces, blinks and glances, gift reactions, eidolon dances and the moves of the panels around it.
class CharacterHandler : public engine::Component {
public:
    static inline CharacterHandler* Instance = nullptr;
    static constexpr float EMOTION_COOLDOWN = 3;
    static constexpr const char* ACHERON_ID = "Acheron";
    static constexpr const char* ACHERON_SPECIAL_FACE = "com.quillfen.loopline.costume.face.items_54";

    engine::SpritePtr emptySprite;
    engine::Image* eye = nullptr;
    engine::SpritePtr normalEye, EyeLeft, EyeRight;
    engine::GameObject* eyeDotLeft = nullptr;
    engine::GameObject* eyeDotRight = nullptr;
    engine::SpritePtr seriousEye, seriousEyeLeft, seriousEyeRight;
    engine::SpritePtr anyaEye, anyaEyeLeft, anyaEyeRight;
    engine::SpritePtr angryEye, AngryEyeLeft, AngryEyeRight;
    engine::SpritePtr sadEye, sadEyeLeft, sadEyeRight;
    engine::SpritePtr stomachFullEye, stomachFullEyeLeft, stomachFullEyeRight;
    engine::Animator* eyeAnimator = nullptr;
    engine::RectTransform* eyeRectTransform = nullptr;
    engine::Image* mouth = nullptr;
    engine::SpritePtr stomachFullMouth, anyaMouth;
    engine::RectTransform* mouthRectTransform = nullptr;
    engine::Image* head = nullptr;
    engine::Image* headBack = nullptr;
    engine::Image* face = nullptr;
    engine::Image* faceBack = nullptr;
    engine::Image* glasses = nullptr;
    engine::Image* body = nullptr;
    engine::Image* bodyBack = nullptr;
    engine::Image* leg = nullptr;
    engine::Image* legBack = nullptr;
    engine::Image* shoes = nullptr;
    engine::Image* skinImage = nullptr;
    engine::SpritePtr skinMaleTall, skinMaleMedium, skinFemaleTall, skinFemaleMedium, skinFemaleShort, skinFemaleTallDark,
        skinFemaleMediumDark, skinMaleMediumDark, skinMaleTallDark, skinFemaleTallWhite;
    engine::RectTransform* particlesHolder = nullptr;
    engine::ParticleSystem* happyParticle = nullptr;
    engine::ParticleSystem* loveParticle = nullptr;
    engine::ParticleSystem* sadParticle = nullptr;
    engine::ParticleSystem* angryParticle = nullptr;
    engine::ParticleSystem* surprisedParticle = nullptr;
    engine::ParticleSystem* stomachFullParticle = nullptr;
    std::shared_ptr<OverloadGiftResponsesDialogue> overloadGiftResponses;
    // Gifts of each item (by id) since the last reset; only items of the overload list are counted.
    std::map<std::string, int> giftAmountTracker;
    engine::RectTransform* rectTransform = nullptr;
    float emotionCooldown = EMOTION_COOLDOWN;
    float emotionElapsed = EMOTION_COOLDOWN;
    std::shared_ptr<Character> currentCharacter;
    // The pieces on the doll, in the order they were put on (the outfit record's order).
    std::vector<std::shared_ptr<CharacterClothing>> currentEquippedClothes;
    std::vector<std::string> acheronSpecialClothes{"com.quillfen.loopline.costume.body.items_50",
                                                   "com.quillfen.loopline.costume.leg.items_51"};

    void SetCurrentCharacter(const std::shared_ptr<Character>& character);
    void EquipClothe(const std::shared_ptr<CharacterClothing>& clothe, bool equipForNewCharacter);
    void RemoveEquipedClothe(const std::shared_ptr<CharacterClothing>& clothe);
    bool HasClotheEquipped(const CharacterClothing* clothe) const;
    std::shared_ptr<CharacterClothing> GetEquippedClotheOfType(ClotheType type) const;

    void ShowEmotion(EmotionType emotion, const Character* character);
    // The character's first preference for that gift, or null.
    const ItemPreference* FindPreference(const Item* gift) const;
    // Whether the character has a preference for the gift; logs the miss when not.
    bool AcceptsGift(const Item* gift) const;
    void ReceiveGift(const std::shared_ptr<Item>& gift);
    void EidolonDance(int eidolon);
    void Bounce();
    void ResetGiftTracker();

    void CharacterPanelOpenMoveToRight();
    void CharacterPanelCloseMoveToCenter();
    void CostumeOpenMoveToLeft();
    void CostumeCloseMoveToCenter();

    engine::Image* GetCorrespondingClotheImage(ClotheType type) const;
    engine::SpritePtr GetCorrespondingBodySprite(BodyType type) const;
    engine::SpritePtr GetCorrespondingEye(EmotionType emotion, const Character* character) const;
    // The twelve layers the costume showcase copies, in the data model's order.
    std::vector<engine::Image*> Layers() const;

    // Per body type: eye scale, mouth distance below the eye and the zoom-in height.
    static float EyeScale(BodyType type);
    static float MouthDistance(BodyType type);
    static float ZoomInHeight(BodyType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeLinks();
    void AddEquipClothe(const std::shared_ptr<CharacterClothing>& clothe);
    void PlacePiece(const CharacterClothing& piece, bool useFitting);
    void ClearPieceLayers(const CharacterClothing& piece);
    void RewriteOutfitRecord();
    void SpecialSkinCheck();
    // Puts `piece` alone in its slot: every other piece of that slot leaves the doll.
    void ReplaceSlot(const std::shared_ptr<CharacterClothing>& piece);
    void TakeOut(const CharacterClothing* piece);
    void ApplyFaceAnchors();
    void MoveDoll(engine::Vector2 position);
    engine::Routine BlinkRoutine();
    engine::Routine GlanceRoutine();
    engine::Routine EidolonSixRoutine();
    static GameData* LiveRecord();
};
