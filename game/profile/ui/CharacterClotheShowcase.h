#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

struct Character;
class CharacterCard;

// Beside the character card: the character's splash art, or the character in the outfit the player saved
// in the collection, copied from the collection's doll. Characters the player does not own show only the art.
class CharacterClotheShowcase : public engine::Component {
public:
    static constexpr const char* NOT_OBTAINED_TEXT = "You haven't obtained\nthis character yet!";

    engine::Button* switchViewButton = nullptr;
    engine::Image* eye = nullptr;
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
    engine::Animator* eyeAnimator = nullptr;
    engine::RectTransform* eyeRectTransform = nullptr;
    engine::GameObject* characterPanel = nullptr;
    CharacterCard* card = nullptr;
    engine::GameObject* characterSplashArt = nullptr;
    engine::GameObject* characterWithClothes = nullptr;
    bool isShowingSplashArt = true;

    void OnCharacterCardChanged(const std::shared_ptr<Character>& character);
    void SwitchView();
    void SwitchView(bool showSplashArt);
    engine::Routine SetCharacterClothe(std::shared_ptr<Character> character);
    static void CopyImage(engine::Image* image, const engine::Image* other);
    void BlinkEye();
    // The twelve layers in the doll's order.
    std::vector<engine::Image*> Layers() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine BlinkRandomly();
    engine::Routine LookLeftRightRandomly();
    static bool Owned(const Character* character);
    void TakeEye();
    engine::Handle<CharacterCard> cardHandle;
    int subscription = -1;
};
