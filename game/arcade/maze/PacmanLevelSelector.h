#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/maze/MazeContent.h"

// Picks the level before a game and starts it: the level is built at once, and play begins with the
// player's first swipe or direction key.
class PacmanLevelSelector : public engine::Component {
public:
    engine::GameObject* levelSelectUI = nullptr;
    engine::Text* levelText = nullptr;
    engine::Image* levelPreview = nullptr;
    engine::GameObject* swipeToPlay = nullptr;
    // Tells the player when levels could not be loaded; empty when all could.
    engine::Text* loadNotice = nullptr;
    // The maps and difficulties; every level plays the first difficulty.
    std::shared_ptr<MazeContent> content;
    int currentLevelIndex = 0;

    void Start() override;
    void ShowLevel();
    void NextLevel();
    void PreviousLevel();
    void ConfirmPlay();
    bool WaitingForFirstSwipe() const { return waiting; }

private:
    engine::Routine StartGame();
    void ShowLoadNotice();
    bool waiting = false;
};
