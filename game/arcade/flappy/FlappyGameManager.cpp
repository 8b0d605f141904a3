/*
 * Counts one flappy run's score, ends the run once and carries the best score to and from the save
 * record. GameOver settles the best score before it shows the panel, because the panel reads both
 * scores from Instance at that moment.
 */
#include "game/arcade/flappy/FlappyGameManager.h"

#include <algorithm>
#include <string>

#include "game/arcade/flappy/FlappyGameOverPanel.h"
#include "game/core/GameData.h"

FlappyGameManager* FlappyGameManager::Instance = nullptr;

void FlappyGameManager::Awake() { Instance = this; }

void FlappyGameManager::OnDestroy() {
    // A newer manager may already hold the slot and must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void FlappyGameManager::Start() {
    if (currentScoreText) currentScoreText->text = std::to_string(0);
}

void FlappyGameManager::IncreaseScore() {
    // With a multiplier of 2, three calls from zero give 6.
    currentScore += scoreMultiplier;
    if (currentScoreText) currentScoreText->text = std::to_string(currentScore);
}

void FlappyGameManager::CalculateScore() { highscore = std::max(highscore, currentScore); }

void FlappyGameManager::GameOver() {
    if (gameOver) return;
    GameState = FlappyGameState::Dead;
    gameOver = true;
    if (currentScore > highscore) highscore = currentScore;
    if (gameOverPanel) gameOverPanel->Show();
}

void FlappyGameManager::LoadData(const GameData& data) {
    highscore = data.flappyBirdHighscore;
    dataLoaded = true;
}

void FlappyGameManager::SaveData(GameData& data) {
    // Before the record is handed in there is no best score of ours to write.
    if (dataLoaded) data.flappyBirdHighscore = highscore;
}
