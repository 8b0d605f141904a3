#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/npc/ChatGPTModel.h"
#include "game/npc/ChatTranscript.h"

namespace QuillFramework::NPC {

// The scene's chat: shows the conversation with the chosen character and sends what the player typed.
class NpcManager : public ChatGPTModel {
public:
    static NpcManager* Instance;
    static constexpr const char* CONFIG_PATH = "npc/ConfigOpenAIModels/ConfigInkModel";
    static constexpr const char* CHOOSE_TEXT = "Choose someone to talk to.";
    static constexpr const char* START_TEXT = "Type a line below and press Send.";
    static constexpr const char* UNAVAILABLE_TEXT = "They can't answer right now. Try again in a moment.";
    static constexpr const char* NO_ANSWER_TEXT = "No answer came. Try saying it another way.";
    static constexpr const char* DROPPED_TEXT = "The answer was cut off. Send your line again.";
    static constexpr const char* TITLE_TEXT = "Talk to someone";
    static constexpr const char* PLAYER_NAME = "You";
    // The character's bubble until its first words arrive.
    static constexpr const char* TYPING_TEXT = "...";
    static constexpr const char* SEND_TEXT = "Send";
    static constexpr const char* WAIT_TEXT = "Wait...";

    ChatTranscript* transcript = nullptr;
    // Names the character being talked to.
    engine::Text* title = nullptr;
    engine::InputField* inputField = nullptr;
    // Closed, and its caption says so, while a reply is on its way.
    engine::Button* sendButton = nullptr;
    engine::Text* sendCaption = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A new conversation with the chosen character.
    void Init() override;
    // Nothing goes out before a character is chosen and something is typed, or while a reply is on its way.
    void Send() override;

protected:
    std::string MakeInstruction() override;
    std::string MakeContent() override { return input; }
    void HandleAPIError(const OpenAI::ApiError& error) override;
    void OnReceivingMessageComplete(const std::string& text) override;
    void OnReceivingPartialMessage(const std::string& text) override;
    void OnReceivingFunctionCalling() override;
    void OnReceivingNothing() override;
    void OnWaitingChanged(bool waiting) override;
    void OnExchangeDropped() override;

private:
    std::string CharacterName() const;
    int inputListener = 0;
    std::string systemPrompt;
};

}  // namespace QuillFramework::NPC
