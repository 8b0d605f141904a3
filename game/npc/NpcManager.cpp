#include "game/npc/NpcManager.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace QuillFramework::NPC {

NpcManager* NpcManager::Instance = nullptr;

void NpcManager::Awake() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    Instance = this;
    if (inputField) inputListener = inputField->onValueChanged.AddListener([this](const std::string& text) { SetInput(text); });
}

void NpcManager::Start() {
    path = CONFIG_PATH;
    LLMModel::Start();
    systemPrompt = engine::Files::ReadResource(path + "/SystemPrompt.txt").value_or("{0}");
}

void NpcManager::OnDestroy() {
    ChatGPTModel::OnDestroy();
    if (inputField && inputListener) inputField->onValueChanged.RemoveListener(inputListener);
    engine::ReleaseSingleton(Instance, this);
}

void NpcManager::Send() {
    if (!CurrentNpc()) {
        Show(CHOOSE_TEXT);
        return;
    }
    if (input.empty()) return;
    ChatGPTModel::Send();
}

std::string NpcManager::MakeInstruction() {
    std::string prompt = systemPrompt;
    const std::string dialogue = CurrentNpc() ? CurrentNpc()->dialogueData : std::string();
    if (const auto at = prompt.find("{0}"); at != std::string::npos) prompt.replace(at, 3, dialogue);
    return prompt;
}

void NpcManager::HandleAPIError(const OpenAI::ApiError& error) {
    engine::Log::Error(error.message);
    Show(UNAVAILABLE_TEXT);
}

void NpcManager::OnReceivingMessageComplete(const std::string& text) {
    Show(text);
    CutHistoryToInstructions();
}

void NpcManager::OnReceivingPartialMessage(const std::string& text) { Show(text); }

void NpcManager::OnWaitingChanged(bool waiting) {
    if (sendButton) sendButton->interactable = !waiting;
    if (sendCaption) sendCaption->SetText(waiting ? WAIT_TEXT : SEND_TEXT);
}

void NpcManager::Show(const std::string& text) {
    if (output) output->SetText(engine::RichText::Escape(text));
}

}  // namespace QuillFramework::NPC
