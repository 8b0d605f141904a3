/*
 * Connects the chat model to the widgets of the scene. Send adds the player's line and a typing
 * bubble, then starts the exchange in ChatGPTModel; the handlers for answers, errors and dropped
 * exchanges rewrite that last bubble through SetLast. This works only while the typing bubble is
 * the newest line. The widgets are optional, so each is checked before use.
 */
#include "game/npc/NpcManager.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"

namespace QuillFramework::NPC {

NpcManager* NpcManager::Instance = nullptr;

void NpcManager::Awake() {
    // A second manager destroys its own object and returns before it registers a listener;
    // inputListener stays 0, so its OnDestroy has none to remove.
    if (Instance && Instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    Instance = this;
    if (inputField) inputListener = inputField->onValueChanged.AddListener([this](const std::string& text) { SetInput(text); });
}

void NpcManager::Start() {
    // Must precede LLMModel::Start, which loads the configuration from this path.
    path = CONFIG_PATH;
    LLMModel::Start();
    // Without a prompt file the bare placeholder makes the character's own text the whole
    // instruction.
    systemPrompt = engine::Files::ReadResource(path + "/SystemPrompt.txt").value_or("{0}");
}

void NpcManager::OnDestroy() {
    ChatGPTModel::OnDestroy();
    if (inputField && inputListener) inputField->onValueChanged.RemoveListener(inputListener);
    engine::ReleaseSingleton(Instance, this);
}

void NpcManager::Init() {
    ChatGPTModel::Init();
    if (transcript) {
        transcript->Clear();
        if (transcript->hint) transcript->hint->SetText(CurrentNpc() ? START_TEXT : CHOOSE_TEXT);
    }
    if (title) title->SetText(CurrentNpc() ? "Talking to " + engine::RichText::Escape(CharacterName()) : TITLE_TEXT);
}

std::string NpcManager::CharacterName() const {
    const OnlineNPC* npc = CurrentNpc();
    if (!npc) return {};
    return npc->displayName.empty() ? npc->gameObject->name : npc->displayName;
}

void NpcManager::Send() {
    if (!CurrentNpc()) return;  // the hint asks for a choice
    if (IsWaiting()) {
        ChatGPTModel::Send();  // refuses and says why
        return;
    }
    // Input of nothing but blanks or control characters ends here. The bubble shows this cleaned
    // line, while MakeContent returns `input` as typed.
    const std::string line = ChatTranscript::Printable(input);
    if (line.empty()) return;
    if (transcript) {
        transcript->Add(ChatTranscript::Speaker::Player, PLAYER_NAME, line);
        transcript->Add(ChatTranscript::Speaker::Character, CharacterName(), TYPING_TEXT);
    }
    // Runs after both Adds, so a handler called during it finds the typing bubble last, and before
    // the field is emptied, because the field's listener overwrites the `input` that MakeContent
    // returns.
    ChatGPTModel::Send();
    // The line now stands in the conversation; the field is free for the next one.
    if (inputField) inputField->SetText("");
}

std::string NpcManager::MakeInstruction() {
    // Filled in on a copy, so the placeholder is still there for the next character.
    std::string prompt = systemPrompt;
    const std::string dialogue = CurrentNpc() ? CurrentNpc()->dialogueData : std::string();
    // Replaces the first "{0}" (3 characters): "Act as {0}." with "a baker" becomes "Act as a
    // baker." A prompt without it stays unchanged.
    if (const auto at = prompt.find("{0}"); at != std::string::npos) prompt.replace(at, 3, dialogue);
    return prompt;
}

// The service's own message goes to the log; the player reads a fixed text.
void NpcManager::HandleAPIError(const OpenAI::ApiError& error) {
    engine::Log::Error(engine::Log::Escape(error.message));
    if (transcript) transcript->SetLast(ChatTranscript::Speaker::Notice, UNAVAILABLE_TEXT);
}

void NpcManager::OnReceivingMessageComplete(const std::string& text) {
    const std::string shown = ChatTranscript::Printable(text);
    if (transcript) {
        if (shown.empty())
            transcript->SetLast(ChatTranscript::Speaker::Notice, NO_ANSWER_TEXT);
        else
            transcript->SetLast(ChatTranscript::Speaker::Character, shown);
    }
    CutHistoryToInstructions();
}

void NpcManager::OnReceivingPartialMessage(const std::string& text) {
    const std::string shown = ChatTranscript::Printable(text);
    // SetLast replaces the bubble's text, so `text` has to be the answer so far, not just its
    // newest piece. While nothing printable has come, the typing bubble stays.
    if (transcript && !shown.empty()) transcript->SetLast(ChatTranscript::Speaker::Character, shown);
}

// The tools do their work out of sight: the player still needs to hear that no words came.
void NpcManager::OnReceivingFunctionCalling() {
    if (transcript) transcript->SetLast(ChatTranscript::Speaker::Notice, NO_ANSWER_TEXT);
    CutHistoryToInstructions();
}

void NpcManager::OnReceivingNothing() {
    if (transcript) transcript->SetLast(ChatTranscript::Speaker::Notice, NO_ANSWER_TEXT);
}

void NpcManager::OnExchangeDropped() {
    if (transcript) transcript->SetLast(ChatTranscript::Speaker::Notice, DROPPED_TEXT);
}

void NpcManager::OnWaitingChanged(bool waiting) {
    if (sendButton) sendButton->interactable = !waiting;
    if (sendCaption) sendCaption->SetText(waiting ? WAIT_TEXT : SEND_TEXT);
}

}  // namespace QuillFramework::NPC
