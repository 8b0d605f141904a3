/*
 * Turns keys or on-screen buttons into inputX, which SuikaPlayerController reads to move the hand,
 * and into drops on ThrowFruitController. Nothing is read once the game is over.
 */
#include "game/arcade/fruit/SuikaPlayerInput.h"

#include "engine/ui/EventSystem.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/ThrowFruitController.h"

SuikaPlayerInput* SuikaPlayerInput::Instance = nullptr;

void SuikaPlayerInput::Awake() {
    Instance = this;
    // inputX is static, so a direction held when the last scene ended would otherwise carry over
    // into this one.
    inputX = 0;
}

void SuikaPlayerInput::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    inputX = 0;
}

void SuikaPlayerInput::LateUpdate() {
    if (SuikaGameManager::Instance && SuikaGameManager::Instance->gameOver) return;
    using engine::Input;
    if (keyboardInput) {
        if (Input::GetKey(SDLK_a) || Input::GetKey(SDLK_LEFT)) inputX = -1;
        else if (Input::GetKey(SDLK_d) || Input::GetKey(SDLK_RIGHT)) inputX = 1;
        else inputX = 0;
    } else {
        const bool left = moveLeftButton && moveLeftButton->ButtonPressed;
        const bool right = moveRightButton && moveRightButton->ButtonPressed;
        // Holding both buttons cancels out to 0, the same as holding neither.
        inputX = left == right ? 0 : (left ? -1 : 1);
    }
    ThrowFruitController* thrower = ThrowFruitController::Instance;
    if (!thrower) return;
    if (Input::GetKeyDown(SDLK_SPACE)) thrower->DropFruit();
    else if (dropButton && dropButton->ButtonDown && thrower->canThrow) thrower->DropFruit();
}
