#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/arcade/flappy/FlappyGameState.h"
#include "game/core/IDataPersistence.h"

class FlappyGameOverPanel;

// The flappy run: its state, the score, and the best score kept in the save record.
class FlappyGameManager : public engine::Component, public IDataPersistence {
public:
    static constexpr const char* PLAYER_TAG = "FlappyBirdPlayer";
    static constexpr const char* WALL_TAG = "FlappyBirdWall";
    static constexpr const char* SCORE_TAG = "FlappyScoreTrigger";

    FlappyGameState GameState = FlappyGameState::Intro;
    static FlappyGameManager* Instance;
    int32_t currentScore = 0;
    int32_t highscore = 0;
    int32_t scoreMultiplier = 1;
    bool gameOver = false;
    FlappyGameOverPanel* gameOverPanel = nullptr;
    engine::Text* currentScoreText = nullptr;

    // Once: the bird and the wall both report one touch.
    void GameOver();
    void IncreaseScore();
    void CalculateScore();

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool dataLoaded = false;
};
