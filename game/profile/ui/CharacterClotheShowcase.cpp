/*
 * Shows the card's character either as splash art or as a dressed doll, and keeps the doll's eyes
 * moving. The card's set-up event drives it: an owned character has its clothes copied layer by
 * layer from the collection's doll, while one not owned puts the splash art back. Two endless
 * coroutines, begun in Start, blink the eye and trigger the sideways look.
 */
#include "game/profile/ui/CharacterClotheShowcase.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/Utils.h"
#include "game/core/ui/UIPopup.h"
#include "game/profile/ui/CharacterCard.h"
#include "game/catalogue/Character.h"
#include "game/warp/collection/CharacterHandler.h"

using engine::Tweens;

void CharacterClotheShowcase::Awake() {
    TakeEye();
    // At wake-up, not at start: the card's panel is shown and set up in the same frame, before any start.
    cardHandle = engine::Handle<CharacterCard>(card);
    // The callback captures this component, so the subscription number is kept for OnDestroy to
    // remove it.
    if (card) subscription = card->OnCharacterCardSetup.Subscribe([this](const std::shared_ptr<Character>& c) { OnCharacterCardChanged(c); });
}

// Called at wake-up and again at start, so an eye assigned in between is still picked up; once the
// transform is known it does nothing. An animator set beforehand is kept.
void CharacterClotheShowcase::TakeEye() {
    if (eye && !eyeRectTransform) {
        eyeRectTransform = eye->rectTransform();
        if (!eyeAnimator && eye->gameObject->parent()) eyeAnimator = eye->gameObject->parent()->GetComponent<engine::Animator>();
    }
}

void CharacterClotheShowcase::Start() {
    TakeEye();
    StartCoroutine(BlinkRandomly());
    StartCoroutine(LookLeftRightRandomly());
}

void CharacterClotheShowcase::OnDestroy() {
    // Goes through the handle and not the raw pointer, as the card may be destroyed first. A
    // negative number means there was no subscription.
    if (CharacterCard* c = cardHandle.Get(); c && subscription >= 0) c->OnCharacterCardSetup.Unsubscribe(subscription);
}

// Without a character, a save manager or loaded game data the answer is no.
bool CharacterClotheShowcase::Owned(const Character* character) {
    using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
    auto* persistence = DataPersistenceManager::instance;
    return character && persistence && persistence->gameData && persistence->gameData->HasObtainedItem(character->itemID);
}

void CharacterClotheShowcase::OnCharacterCardChanged(const std::shared_ptr<Character>& character) {
    if (Owned(character.get())) {
        // The view stays as it is; only the doll behind it is dressed.
        StartCoroutine(SetCharacterClothe(character));
    } else {
        SwitchView(true);
    }
}

// The character is taken by value so that the coroutine holds its own reference while it waits for
// the next frame.
engine::Routine CharacterClotheShowcase::SetCharacterClothe(std::shared_ptr<Character> character) {
    if (!CharacterHandler::Instance && characterPanel) {
        // The doll wakes with the collection's panel; one frame of it is enough.
        characterPanel->SetActive(true);
        co_await engine::NextFrame();
        characterPanel->SetActive(false);
    }
    // Checked again because a frame may have passed, and the panel may not have brought up a
    // handler.
    if (!Owned(character.get()) || !CharacterHandler::Instance) co_return;
    // The collection's doll has to put on this character first, since its layers are copied right
    // after.
    CharacterHandler::Instance->SetCurrentCharacter(character);
    const auto from = CharacterHandler::Instance->Layers();
    const auto to = Layers();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) CopyImage(to[i], from[i]);
}

// Layers are paired by position, so this order must match that of CharacterHandler's list; a
// swapped pair would put one garment's sprite on another.
std::vector<engine::Image*> CharacterClotheShowcase::Layers() const {
    return {eye, head, headBack, face, faceBack, glasses, body, bodyBack, leg, legBack, shoes, skinImage};
}

void CharacterClotheShowcase::CopyImage(engine::Image* image, const engine::Image* other) {
    if (!image || !other) return;
    image->sprite = other->sprite;
    Utils::CopyValuesFrom(image->rectTransform(), other->rectTransform());
}

// Only the way from splash art to doll asks for ownership; going back to the art is open to all
// characters.
void CharacterClotheShowcase::SwitchView() {
    if (isShowingSplashArt && card && !Owned(card->currentCharacter.get())) {
        if (UIPopup::Instance) UIPopup::Instance->OpenPopup(NOT_OBTAINED_TEXT, nullptr, nullptr, true, false);
        return;
    }
    SwitchView(!isShowingSplashArt);
}

void CharacterClotheShowcase::SwitchView(bool showSplashArt) {
    isShowingSplashArt = showSplashArt;
    if (characterSplashArt) characterSplashArt->SetActive(showSplashArt);
    if (characterWithClothes) characterWithClothes->SetActive(!showSplashArt);
}

void CharacterClotheShowcase::BlinkEye() {
    auto* rt = eyeRectTransform;
    if (!rt) return;
    // The height to return to is read before the tween changes it. If it is zero or less, 1 is
    // used, so the eye can't stay shut.
    const float open = rt->localScale.y > 0 ? rt->localScale.y : 1;
    auto seq = Tweens::NewSequence();
    seq->SetTarget(rt->gameObject);
    seq->Append(Tweens::To<float>([rt] { return rt->localScale.y; }, [rt](float v) { rt->localScale.y = v; }, 0, 0.1f, rt->gameObject));
    seq->Append(Tweens::To<float>([rt] { return rt->localScale.y; }, [rt](float v) { rt->localScale.y = v; }, open, 0.1f, rt->gameObject));
}

engine::Routine CharacterClotheShowcase::BlinkRandomly() {
    while (true) {
        // A blink takes 0.1 + 0.1 seconds, far less than the shortest wait of 6, and each wait is
        // drawn anew.
        co_await engine::WaitForSeconds(engine::Random::Range(6.0f, 12.0f));
        BlinkEye();
    }
}

engine::Routine CharacterClotheShowcase::LookLeftRightRandomly() {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(7.0f, 15.0f));
        // While the doll is hidden the look is skipped for this round, and the loop simply waits
        // again.
        if (eyeAnimator && eye && eye->gameObject->parent() && eye->gameObject->parent()->activeInHierarchy()) eyeAnimator->SetTrigger("LookLeftRight");
    }
}
