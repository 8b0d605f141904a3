#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/MinigameData.h"
#include "game/arcade/selector/Minigame.h"

// The play-mode panel: four game buttons, a preview with the game's picture, text and play button that
// takes one minigame ticket and opens the game, and the live ticket balance. Lives with the main scene.
class MinigameSelector : public engine::Component {
public:
    static constexpr const char* PLAY_LABEL = "Play   -1  <sprite name=minigame-ticket>";
    static constexpr const char* NO_TICKET_TEXT = "You don't have enough tickets to play game.";
    static constexpr const char* CANNOT_LOAD_TEXT = "This game could not be loaded. No ticket was taken.";
    // Whether a game has something to play; unset: every game has. Asked before the ticket is taken.
    static inline std::function<bool(Minigame)> canEnter;

    Minigame currentSelectedMinigame = Minigame::SlotMachine;
    std::shared_ptr<MinigameData> CurrentMinigameData;
    engine::Button* slotMachineButton = nullptr;
    engine::Button* suikaButton = nullptr;
    engine::Button* pacmanButton = nullptr;
    engine::Button* BalatronButton = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Text* MinigameTicketAmountTMP = nullptr;
    engine::SpritePtr slotMachinePreviewSprite, suikaPreviewSprite, pacmanPreviewSprite, BalatroPreviewSprite;
    std::string slotMachineDescription, suikaDescription, pacmanDescription, BalatroDescription;
    engine::GameObject* previewPanel = nullptr;
    engine::Button* previewExitButton = nullptr;
    engine::Image* minigamePreview = nullptr;
    engine::Text* minigameDescription = nullptr;
    engine::Text* PlayMiniGameTmp = nullptr;

    void SelectGameMode(Minigame minigame);
    void EnterMinigame();
    void OpenAdPanel();
    // The data-driven variant: the same preview, fed by a catalogue record.
    void SelectGameMode(std::shared_ptr<MinigameData> minigameData);
    void EnterMinigameV2();

    void Start() override;
    void Update() override;

private:
    engine::Routine WaitForCatalogueThenAttach();
    // One ticket, or the popup; true when it was taken.
    bool TakeTicket();
    void LogSelected() const;
    void LogEntered() const;
};
