/*
 * Drives the host's face, sounds and speech bubble. ShowEmotion swaps the sprite and plays a cue
 * for some faces, while Talk picks a random line through GetDialogue, runs the bubble's animation
 * and shakes the host. Update advances the timer by which Talk holds back Normal lines for a while
 * after a line about the game. Face and speech are independent, so a caller that wants both must
 * call both.
 */
#include "game/arcade/slots/QingqueSlotMachine.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/Utils.h"

namespace {
// Takes a pointer to member rather than the event itself, so that the cue is read from SoundEvents
// only after its instance is known to exist.
void Play(const engine::EventReference SoundEvents::*cue) {
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->*cue);
}

const char* FaceName(EmotionType face) {
    switch (face) {
        case EmotionType::Normal: return "Normal";
        case EmotionType::Happy: return "Happy";
        case EmotionType::Sad: return "Sad";
        case EmotionType::Angry: return "Angry";
        case EmotionType::Giggle: return "Giggle";
        case EmotionType::Love: return "Love";
        case EmotionType::Serious: return "Serious";
        case EmotionType::Surprised: return "Surprised";
        case EmotionType::StomachFull: return "StomachFull";
    }
    return "Unknown";
}
}  // namespace

void QingqueSlotMachine::Update() { talkedAboutRollElapsed += engine::Time::deltaTime; }

void QingqueSlotMachine::ShowEmotion(EmotionType emotionType) {
    engine::SpritePtr face;
    switch (emotionType) {
        case EmotionType::Normal: face = normalQingqueSprite; break;
        case EmotionType::Happy: face = happyQingqueSprite, Play(&SoundEvents::qingqueLaugh); break;
        case EmotionType::Sad: face = sadQingqueSprite, Play(&SoundEvents::clownHorn); break;
        case EmotionType::Angry: face = angryQingqueSprite; break;
        case EmotionType::Surprised: face = surprisedQingqueSprite, Play(&SoundEvents::qingqueSurprised); break;
        // Giggle, Love, Serious and StomachFull have no sprite here; they log a warning and
        // return, which leaves the current face in place.
        default: engine::Log::Warning(std::string("Invalid emotion type for Qingque slot machine: ") + FaceName(emotionType)); return;
    }
    if (qingqueImage) qingqueImage->sprite = face;
}

std::string QingqueSlotMachine::GetDialogue(QingqueDialogue dialogueType) const {
    const std::vector<std::string>* lines = nullptr;
    switch (dialogueType) {
        case QingqueDialogue::Normal: lines = &normalDialogues; break;
        case QingqueDialogue::PlayerRoll: lines = &playerRollDialogues; break;
        case QingqueDialogue::Happy: lines = &happyDialogues; break;
        case QingqueDialogue::Surprised: lines = &surprisedDialogues; break;
        case QingqueDialogue::Sad: lines = &sadDialogues; break;
        case QingqueDialogue::Angry: lines = &angryDialogues; break;
    }
    // A value outside the enumeration leaves lines null and gives an empty string.
    return lines ? Utils::GetRandomElement(*lines) : std::string();
}

void QingqueSlotMachine::Talk(QingqueDialogue dialogueType) {
    // Small talk is dropped, not queued, until more than 7 seconds have passed since the last
    // other line. The other kinds always get through and restart that wait, so idle chatter does
    // not replace a reaction to a roll.
    if (dialogueType == QingqueDialogue::Normal && talkedAboutRollElapsed <= talkedAboutRollCooldown) return;
    if (dialogueType != QingqueDialogue::Normal) talkedAboutRollElapsed = 0;
    if (chatBubble) {
        engine::GameObject* go = chatBubble;
        engine::Transform* bubble = go->transform();
        // Ends the animation of an earlier line; its delayed shrink would otherwise close the
        // bubble on the new text.
        engine::TransformTweens::Kill(bubble);
        go->SetActive(true);
        bubble->localScale = {0, 0, 0};
        if (dialogueText) dialogueText->text = GetDialogue(dialogueType);
        // Put away between talks at its full size, so nothing lies around at scale 0.
        engine::TransformTweens::Scale(bubble, 1.0f, 0.2f)->SetEase(engine::Ease::OutBack).OnComplete([go, bubble] {
            // Growing takes 0.2 seconds, the pause 2 and shrinking 0.2, so an uninterrupted bubble
            // is put away about 2.4 seconds after Talk.
            engine::TransformTweens::Scale(bubble, 0.0f, 0.2f)->SetDelay(2).SetEase(engine::Ease::InBack).OnComplete([go, bubble] {
                go->SetActive(false);
                bubble->localScale = {1, 1, 1};
            });
        });
    }
    engine::Transform* self = gameObject->transform();
    // A shake cut short can leave the scale off 1. Resetting it after the kill keeps repeated
    // talks from starting at a distorted size and adding up.
    engine::Tweens::Kill(gameObject);
    self->localScale = {1, 1, 1};
    engine::Tweens::Shake([self] { return self->localScale; }, [self](engine::Vector3 v) { self->localScale = v; }, 0.4f, {0.15f, 0.15f, 0.15f},
                          10, 90, false, true, gameObject);
}
