/*
 * Shows a line in the dialogue box and closes it after dialogueCloseDelay. SetDialogue opens the
 * box and restarts the timer, so a new line gets the full delay, and Update counts up to Close.
 */
#include "game/warp/collection/DialogueManager.h"

#include "engine/core/Time.h"
#include "engine/ui/RichText.h"

void DialogueManager::Awake() { Instance = this; }

void DialogueManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DialogueManager::Start() {
    // Close restores this height, so it must be read before any line has resized the panel.
    if (costumePanelRect) normalTopicPanelY = costumePanelRect->sizeDelta.y;
}

void DialogueManager::SetDialogue(const std::string& text) {
    if (dialogueBoxCanvasGroup) dialogueBoxCanvasGroup->alpha = 1;
    if (costumePanelRect) costumePanelRect->sizeDelta = {costumePanelRect->sizeDelta.x, OPEN_PANEL_HEIGHT};
    setDialogueElapsed = 0;
    // Lines are catalogue text, not markup.
    if (dialogueText) dialogueText->text = engine::RichText::Escape(text);
}

bool DialogueManager::IsOpen() const { return dialogueBoxCanvasGroup && dialogueBoxCanvasGroup->alpha > 0; }

void DialogueManager::Close() {
    if (dialogueBoxCanvasGroup) dialogueBoxCanvasGroup->alpha = 0;
    if (costumePanelRect) costumePanelRect->sizeDelta = {costumePanelRect->sizeDelta.x, normalTopicPanelY};
}

void DialogueManager::Update() {
    // The timer also runs while the box is closed, so Close repeats after each delay and writes
    // the closed state again.
    setDialogueElapsed += engine::Time::deltaTime;
    if (setDialogueElapsed >= dialogueCloseDelay) {
        setDialogueElapsed = 0;
        Close();
    }
}
