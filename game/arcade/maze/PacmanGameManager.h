#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/arcade/maze/Ghost.h"
#include "game/arcade/maze/GhostState.h"
#include "game/arcade/maze/MazeTilemap.h"
#include "game/arcade/maze/Pacman.h"
#include "game/arcade/maze/PacmanDifficulty.h"
#include "game/arcade/maze/PacmanMap.h"

class PacmanDeathScreen;
class PacmanVictoryPanel;

// The maze game: builds a level, steps the player and the ghosts on a fixed game-time step, runs the
// ghost timeline, scores, and ends a life once, by death or by victory, with the payout in Stellar Jade
// and the level's best score. A respawn comes through a rewarded ad.
class PacmanGameManager : public engine::Component {
public:
    static PacmanGameManager* Instance;
    // Makes a template's object under `parent` (the level).
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    bool gameStarted = false;
    PacmanVictoryPanel* victoryPanel = nullptr;
    PacmanDeathScreen* deathScreen = nullptr;
    int currentScore = 0;
    int HighScore = 0;
    std::string highscoreKey;
    engine::Text* currentScoreText = nullptr;
    int basicPelletScore = 10;
    int powerupPelletScore = 50;
    int ghostEatenBaseScore = 200;
    int ghostEatenConsecutiveBonusScore = 200;
    int currentGhostEatenScore = 0;
    float ghostScoreBonusDuration = 10;
    float ghostEatenElapsed = 0;
    bool gameOver = false;
    engine::Handle<Pacman> player;
    engine::Handle<Ghost> Inky, Blinky, Pinky, Clyde;
    // Inky, Blinky, Pinky, Clyde: also the order in which they are stepped.
    std::array<engine::Handle<Ghost>, 4> ghosts;
    // The level's tile map: an object with a MazeTilemap, built from the grid when a level starts.
    Prefab tilemapPrefab;
    Prefab playerPrefab, blinkyPrefab, inkyPrefab, pinkyPrefab, clydePrefab, pelletPrefab, pelletPowerUpPrefab;
    // Parent of the level's objects; the tile map is built under it from the grid.
    engine::GameObject* gridTransform = nullptr;
    MazeTilemap* levelTilemap = nullptr;
    std::vector<Node*> ghostHouseEntranceNodes;
    Node::Grid* grid = nullptr;
    PacmanMap* map = nullptr;
    const PacmanDifficulty* difficulty = nullptr;
    int currentStateIndex = 0;
    GhostState currentGhostState = GhostState::Scatter;
    float stateDurationElapsed = 0;
    float frightenedStateDuration = 6;
    float frightenedStateElapsed = 0;
    std::vector<engine::GameObject*> pellets;
    bool watchedAds = false;
    bool wachtedAdsForDoubleJade = false;
    std::string adUnitName = "reward_watch_for_double_jades";
    bool showGridCoordinate = false;
    bool showGhostState = false;
    engine::Text* currenStateText = nullptr;
    engine::Text* stateElapsedText = nullptr;
    engine::Text* nextStateText = nullptr;
    engine::Text* pacmanCurrentMoveDirection = nullptr;
    engine::Text* pacmanNewMoveDirection = nullptr;

    static constexpr const char* PELLET_TAG = "Pellet";
    static constexpr const char* POWER_PELLET_TAG = "PowerUpPellet";
    static constexpr const char* GHOST_TAG = "Ghost";
    static constexpr const char* HIGHSCORE_SUFFIX = "_Highscore";

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    void StartGame(PacmanMap* map, const PacmanDifficulty* difficulty);
    // One fixed step: the player, the ghosts in order, contacts, the timeline, the bonus window, music.
    void Step(float dt);
    void ChangeGhostState(GhostState newState);
    void IncreaseScore(int amount);
    void OnNormalPelletEaten(engine::GameObject* pellet);
    void OnPowerUpPelletEaten(engine::GameObject* pellet);
    void OnGhostEaten(Ghost* ghost);
    void OnPacmanDied();
    void Victory();
    void ProcessScore();
    int GetJadeRewardAmount() const;
    bool IsWin() const;
    void Respawn();
    void ShowGameOver();
    // The death screen's watch button and the result panel's ad button.
    void WatchAds();
    // What a paid ad of adUnitName brings in this scene: a respawn during a run, else the jade once more.
    void OnAdRewardEarned();
    // An ad closed: one that did not pay for a respawn ends the game instead of leaving it waiting.
    void OnAdClosed(bool paid);
    // The ad asked for could not be shown: back to the death screen's choices, or to the result panel.
    void OnAdFailedToShow();
    // An ad asked for by this game is on screen (shown, neither closed nor failed yet).
    bool AdOnScreen() const { return adOnScreen; }
    bool AdsAvailable() const;
    void CheckAdsAvailability() const;
    void PlayNormalBackgroundMusic();
    void SpawnScorePopUp(int scoreAmount, engine::Vector3 spawnPosition);
    void RestartGame();
    void ExitGame();

    // The uneaten pellet on a cell, or null.
    engine::GameObject* PelletAt(const Node* node) const;
    // The current life has ended (death or victory) and no respawn has started a new one.
    bool LifeOver() const { return lifeOver; }
    bool Won() const { return won; }

private:
    void SpawnPellets();
    void SpawnPlayer();
    void SpawnGhosts();
    void DestroyGhosts();
    void HandleGhostState(float dt);
    void HandleGhostEatenScore(float dt);
    void HandleMusic();
    void RemovePelletFromList(engine::GameObject* pellet);
    void BeginTimeline();
    void CentreCamera() const;
    engine::Routine OnPacmanDieCoroutine();
    engine::Routine RespawnPlayer();

    bool lifeOver = false;
    bool won = false;
    bool adOnScreen = false;
};
