#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/npc/ChatGPTModel.h"

namespace QuillFramework::NPC {

// The scene's chat: shows the character's answers and sends what the player typed.
class NpcManager : public ChatGPTModel {
public:
    static NpcManager* Instance;
    static constexpr const char* CONFIG_PATH = "npc/ConfigOpenAIModels/ConfigInkModel";
    static constexpr const char* UNAVAILABLE_TEXT = "They can't answer right now. Try again in a moment.";

    engine::Text* output = nullptr;
    engine::InputField* inputField = nullptr;
    // Closed, and its caption says so, while a reply is on its way.
    engine::Button* sendButton = nullptr;
    engine::Text* sendCaption = nullptr;
    static constexpr const char* SEND_TEXT = "Send";
    static constexpr const char* WAIT_TEXT = "Wait...";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Nothing goes out before a character is chosen and something is typed.
    void Send() override;

    static constexpr const char* CHOOSE_TEXT = "Choose someone to talk to.";

protected:
    std::string MakeInstruction() override;
    std::string MakeContent() override { return input; }
    void HandleAPIError(const OpenAI::ApiError& error) override;
    void OnReceivingMessageComplete(const std::string& text) override;
    void OnReceivingPartialMessage(const std::string& text) override;
    void OnReceivingFunctionCalling() override { CutHistoryToInstructions(); }
    void OnWaitingChanged(bool waiting) override;

private:
    void Show(const std::string& text);
    int inputListener = 0;
    std::string systemPrompt;
};

}  // namespace QuillFramework::NPC
