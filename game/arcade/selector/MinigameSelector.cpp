/*
 * Connects the minigame buttons to a preview and a paid entry. Choosing a game stores it and fills
 * the preview; entering takes one ticket, hides the preview and opens the game. There are two
 * parallel paths: one works from the Minigame enumeration, the other from a catalogue record kept
 * in CurrentMinigameData. Both share the preview widgets, TakeTicket and the log calls. No button
 * reacts until the catalogue has loaded.
 */
#include "game/arcade/selector/MinigameSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "game/core/AssetsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/UIPopup.h"
#include "game/core/SceneLoader.h"
#include "game/core/ui/ContentSprites.h"

void MinigameSelector::Start() { StartCoroutine(WaitForCatalogueThenAttach()); }

// Checks once per frame until the assets are loaded, then attaches the listeners in a single pass.
// Start runs it as a routine so that the wait does not block the frame.
engine::Routine MinigameSelector::WaitForCatalogueThenAttach() {
    while (!AssetsManager::Instance || !AssetsManager::Instance->allAssetsLoaded) co_await engine::NextFrame();
    const engine::Handle<MinigameSelector> self(this);
    // Builds a listener for one game: the outer call fixes the game, the inner one runs at the
    // press and does nothing once the selector is gone.
    const auto select = [self](Minigame game) {
        return [self, game] {
            if (self) self->SelectGameMode(game);
        };
    };
    if (confirmButton) confirmButton->onClick.AddListener([self] {
            if (self) self->EnterMinigame();
        });
    if (slotMachineButton) {
        slotMachineButton->onClick.AddListener(select(Minigame::SlotMachine));
        // Until the slot machine's panel is built its game cannot be entered: the panel switcher would
        // swap the selector for nothing.
        slotMachineButton->interactable = PanelSwitcher::Instance && PanelSwitcher::Instance->slotMachinePanel;
    }
    if (suikaButton) suikaButton->onClick.AddListener(select(Minigame::Suika));
    if (pacmanButton) pacmanButton->onClick.AddListener(select(Minigame::Pacman));
    if (BalatronButton) BalatronButton->onClick.AddListener(select(Minigame::Balatro));
    if (previewExitButton) previewExitButton->onClick.AddListener([self] {
            if (self && self->previewPanel) self->previewPanel->SetActive(false);
        });
}

// The balance is read afresh each frame, so tickets spent or earned elsewhere show up without an
// event.
void MinigameSelector::Update() {
    if (MinigameTicketAmountTMP && MoneyManager::Instance) MinigameTicketAmountTMP->text = std::to_string(MoneyManager::Instance->MiniGameTicket.amount);
}

void MinigameSelector::LogSelected() const {
    engine::Analytics::LogAppEvent("minigame_selected", 1.0f, NameOf(currentSelectedMinigame),
                                   "Player clicked on a minigame in the minigame select screen");
}

void MinigameSelector::LogEntered() const {
    engine::Analytics::LogAppEvent("minigame_enter", 1.0f, NameOf(currentSelectedMinigame),
                                   "Player entered a minigame in the minigame select screen");
}

void MinigameSelector::SelectGameMode(Minigame minigame) {
    currentSelectedMinigame = minigame;
    if (previewPanel) previewPanel->SetActive(true);
    if (PlayMiniGameTmp) PlayMiniGameTmp->text = PLAY_LABEL;
    // Both pointers stay null for a value outside the enumeration, and the preview then keeps its
    // former text and picture.
    const std::string* description = nullptr;
    const engine::SpritePtr* sprite = nullptr;
    switch (minigame) {
        case Minigame::SlotMachine: description = &slotMachineDescription, sprite = &slotMachinePreviewSprite; break;
        case Minigame::Suika: description = &suikaDescription, sprite = &suikaPreviewSprite; break;
        case Minigame::Pacman: description = &pacmanDescription, sprite = &pacmanPreviewSprite; break;
        case Minigame::Balatro: description = &BalatroDescription, sprite = &BalatroPreviewSprite; break;
    }
    if (description && minigameDescription) minigameDescription->text = *description;
    if (sprite && minigamePreview) minigamePreview->sprite = *sprite;
    LogSelected();
}

// A missing MoneyManager counts as having no ticket, so the popup appears in that case too.
bool MinigameSelector::TakeTicket() {
    if (MoneyManager::Instance && MoneyManager::Instance->Consume(Currency(CurrencyType::MiniGameTicket, 1))) return true;
    if (UIPopup::Instance) UIPopup::Instance->OpenPopup(NO_TICKET_TEXT, nullptr, nullptr, true, false);
    return false;
}

void MinigameSelector::EnterMinigame() {
    // An unset canEnter lets each game through. The refusal must come before TakeTicket, because
    // nothing further down gives a ticket back.
    if (canEnter && !canEnter(currentSelectedMinigame)) {
        if (UIPopup::Instance) UIPopup::Instance->OpenPopup(CANNOT_LOAD_TEXT, nullptr, nullptr, true, false);
        return;
    }
    if (!TakeTicket()) return;
    if (previewPanel) previewPanel->SetActive(false);
    // Logged after the ticket is taken, so refused attempts do not count as entries.
    LogEntered();
    const auto load = [](const char* scene) {
        if (SceneLoader::Instance) SceneLoader::Instance->LoadScene(scene);
    };
    switch (currentSelectedMinigame) {
        case Minigame::SlotMachine:
            // The slot machine is a panel of the current scene, while the other three games load
            // scenes of their own.
            if (PanelSwitcher::Instance) PanelSwitcher::Instance->OpenSlotMachinePanel();
            break;
        case Minigame::Suika: load("Suika"); break;
        case Minigame::Pacman: load("Pacman"); break;
        case Minigame::Balatro: load("Balatro"); break;
    }
}

void MinigameSelector::OpenAdPanel() {
    if (TicketAdPanel::instance && TicketAdPanel::instance->adPanel) TicketAdPanel::instance->adPanel->SetActive(true);
}

void MinigameSelector::SelectGameMode(std::shared_ptr<MinigameData> minigameData) {
    if (!minigameData) return;
    // The argument is empty after the move, so the lines below must read CurrentMinigameData.
    CurrentMinigameData = std::move(minigameData);
    if (previewPanel) previewPanel->SetActive(true);
    if (minigameDescription) minigameDescription->text = CurrentMinigameData->minigameDescription;
    if (minigamePreview) minigamePreview->sprite = ContentSprites::Get(CurrentMinigameData->MinigameReviewIcon);
    LogSelected();
}

void MinigameSelector::EnterMinigameV2() {
    // Both are needed to load the scene, so they are checked while the ticket is still unspent.
    if (!CurrentMinigameData || !AssetsManager::Instance) {
        engine::Log::Warning("No minigame chosen to enter");
        return;
    }
    // Every way into a game costs its ticket.
    if (!TakeTicket()) return;
    if (previewPanel) previewPanel->SetActive(false);
    LogEntered();
    StartCoroutine(AssetsManager::Instance->LoadGameScene(CurrentMinigameData->SceneAssetReference));
}
