/*
 * Declares the host's widgets, the five face sprites, one list of lines for each QingqueDialogue
 * value and the timer that spaces out small talk.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/slots/QingqueDialogue.h"
#include "game/warp/collection/EmotionType.h"

// The slot machine's dealer host: shows faces with their sounds and talks in a speech bubble.
class QingqueSlotMachine : public engine::Component {
public:
    engine::GameObject* chatBubble = nullptr;
    engine::Text* dialogueText = nullptr;
    engine::Image* qingqueImage = nullptr;
    engine::SpritePtr normalQingqueSprite;
    engine::SpritePtr happyQingqueSprite;
    engine::SpritePtr surprisedQingqueSprite;
    engine::SpritePtr sadQingqueSprite;
    engine::SpritePtr angryQingqueSprite;
    std::vector<std::string> normalDialogues;
    std::vector<std::string> playerRollDialogues;
    std::vector<std::string> happyDialogues;
    std::vector<std::string> surprisedDialogues;
    std::vector<std::string> sadDialogues;
    std::vector<std::string> angryDialogues;
    // Seconds since the last line that was not Normal: Update counts it up and Talk sets it back
    // to 0.
    float talkedAboutRollElapsed = 0;
    // In seconds. The comparison in Talk is inclusive, so at exactly 7 a Normal line is still held
    // back.
    static constexpr float talkedAboutRollCooldown = 7;

    void Update() override;
    void ShowEmotion(EmotionType emotionType);
    void Talk(QingqueDialogue dialogueType);
    std::string GetDialogue(QingqueDialogue dialogueType) const;
};
