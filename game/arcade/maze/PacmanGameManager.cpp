/*
 * Builds a maze level, steps it on fixed time and settles how a life ends. StartGame makes the
 * grid first, because the spawn steps read cells from it, and sets gameStarted last, which lets
 * FixedUpdate drive Step. Eaten pellets and ghosts feed the score and the ghost state; an empty
 * pellet list leads to Victory and a death to OnPacmanDied, with lifeOver letting the first of
 * them through. Both ends stop game time, so later waits count real time. The ad callbacks share
 * watchedAds and adOnScreen and use IsWin and gameOver to choose between a respawn and extra jade.
 */
#include "game/arcade/maze/PacmanGameManager.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/arcade/maze/PacmanAds.h"
#include "game/arcade/maze/PacmanDeathScreen.h"
#include "game/arcade/maze/PacmanVictoryPanel.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/Utils.h"
#include "game/core/SceneNames.h"
#include "game/core/SceneLoader.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

PacmanGameManager* PacmanGameManager::Instance = nullptr;

namespace {
// Takes a pointer to a SoundEvents member instead of the event itself, so the instance is read
// after both singletons are known to exist. Without one of them the cue is dropped.
void PlaySound(engine::EventReference SoundEvents::*cue) {
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->*cue);
}
}  // namespace

void PacmanGameManager::Awake() {
    Instance = this;
    CheckAdsAvailability();
}

void PacmanGameManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void PacmanGameManager::StartGame(PacmanMap* newMap, const PacmanDifficulty* newDifficulty) {
    // A map named "Maze" keeps its best under "Maze_Highscore", so two maps with the same name
    // would share one record.
    highscoreKey = newMap->name + HIGHSCORE_SUFFIX;
    HighScore = engine::Settings::GetInt(highscoreKey, 0);
    map = newMap;
    difficulty = newDifficulty;
    map->CreateGrid();
    // A borrowed pointer: the map owns the grid, and another CreateGrid on this map would leave it
    // pointing at the old one.
    grid = map->grid.get();

    engine::GameObject* level = gridTransform ? gridTransform : gameObject;
    engine::GameObject* tilemapObject = tilemapPrefab ? tilemapPrefab(level) : level->CreateChild("Tilemap");
    levelTilemap = tilemapObject->GetComponent<MazeTilemap>();
    // A template without a MazeTilemap, like the bare child used when there is no template, gets
    // one here, so Build has an object to work on.
    if (!levelTilemap) levelTilemap = tilemapObject->AddComponent<MazeTilemap>();
    levelTilemap->Build(*grid);
    CentreCamera();

    ghostHouseEntranceNodes.clear();
    for (int x = 0; x < grid->Width(); ++x)
        for (int y = 0; y < grid->Height(); ++y) {
            Node* node = grid->GetCellValue(x, y);
            if (node && node->isGhostHouseEntrance) ghostHouseEntranceNodes.push_back(node);
            if (showGridCoordinate)
                Utils::CreateWorldText(std::to_string(x) + "," + std::to_string(y), transform(), grid->GetWorldPosition(x, y), 2,
                                       engine::Color::White(), 0);
        }
    SpawnPellets();
    SpawnPlayer();
    SpawnGhosts();
    // The field starts at 0, so it needs its base value before the first step can eat a ghost.
    currentGhostEatenScore = ghostEatenBaseScore;
    BeginTimeline();
    gameStarted = true;
}

void PacmanGameManager::CentreCamera() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !grid) return;
    const engine::Vector3 origin = grid->GetWorldPosition(0, 0);
    engine::Transform* t = camera->transform();
    // The midpoint between the first and the last cell, with cells one unit apart: origin 0 and
    // width 28 give (0 + 28 - 1) / 2 = 13.5. The camera keeps its own z.
    t->localPosition = {(origin.x + static_cast<float>(grid->Width()) - 1) / 2, (origin.y + static_cast<float>(grid->Height()) - 1) / 2,
                        t->localPosition.z};
}

void PacmanGameManager::SpawnPellets() {
    pellets.clear();
    for (int x = 0; x < grid->Width(); ++x)
        for (int y = 0; y < grid->Height(); ++y) {
            Node* node = grid->GetCellValue(x, y);
            if (!node) continue;
            // The power-up flag is tested first, so such a cell gets its pellet even inside the
            // ghost house. Plain pellets need a passable cell outside it.
            const Prefab* prefab = node->hasPowerUpPellet ? &pelletPowerUpPrefab
                                   : node->passable && !node->isGhostHouse ? &pelletPrefab
                                                                           : nullptr;
            // A cell with an unset template adds nothing to the list, so it does not count towards
            // clearing the level.
            if (!prefab || !*prefab) continue;
            engine::GameObject* pellet = (*prefab)(gridTransform ? gridTransform : gameObject);
            pellet->transform()->SetPosition(node->GetWorldPosition());
            pellets.push_back(pellet);
        }
}

// Turns pellet positions back into cells until one matches, so the cost grows with the number of
// pellets left.
engine::GameObject* PacmanGameManager::PelletAt(const Node* node) const {
    if (!node || !grid) return nullptr;
    for (engine::GameObject* pellet : pellets)
        if (grid->GetCellValue(pellet->transform()->position()) == node) return pellet;
    return nullptr;
}

// Serves both the level start and a respawn. The template must carry a Pacman, and the handle is
// replaced by the new one.
void PacmanGameManager::SpawnPlayer() {
    if (!playerPrefab) return;
    engine::GameObject* go = playerPrefab(gridTransform ? gridTransform : gameObject);
    go->transform()->SetPosition(grid->GetWorldPosition(map->playerStartCoordinate.x, map->playerStartCoordinate.y));
    Pacman* pacman = go->GetComponent<Pacman>();
    pacman->Initialize();
    player = pacman;
}

void PacmanGameManager::SpawnGhosts() {
    engine::GameObject* parent = gridTransform ? gridTransform : gameObject;
    auto spawn = [&](const Prefab& prefab, GhostName name) -> Ghost* {
        Node* start = map->GetGhostStartingNode(name);
        // A ghost without a template or a starting cell stays null, and the loops over the ghosts
        // pass over it.
        if (!prefab || !start) return nullptr;
        engine::GameObject* go = prefab(parent);
        go->transform()->SetPosition(start->GetWorldPosition());
        return go->GetComponent<Ghost>();
    };
    Blinky = spawn(blinkyPrefab, GhostName::Blinky);
    Pinky = spawn(pinkyPrefab, GhostName::Pinky);
    Inky = spawn(inkyPrefab, GhostName::Inky);
    Clyde = spawn(clydePrefab, GhostName::Clyde);
    // Filled after the four spawns because it copies their handles. A respawn overwrites them, so
    // the old ghosts have to be destroyed beforehand.
    ghosts = {Inky, Blinky, Pinky, Clyde};
    for (auto& ghost : ghosts)
        if (ghost) ghost->InitializeNodes(map->GetGhostScatterDestination(ghost->ghostName));
}

void PacmanGameManager::DestroyGhosts() {
    for (auto& ghost : ghosts)
        if (ghost) engine::Destroy(ghost->gameObject);
}

// Returns to the first step, or to Chase when there are no steps. The elapsed times are left
// alone, which is why a respawn zeroes them before calling this.
void PacmanGameManager::BeginTimeline() {
    currentStateIndex = 0;
    const GhostState first = difficulty && !difficulty->ghostStateDurations.empty() ? difficulty->ghostStateDurations[0].ghostState
                                                                                    : GhostState::Chase;
    currentGhostState = first;
    ChangeGhostState(first);
}

void PacmanGameManager::FixedUpdate() {
    if (gameStarted) Step(engine::Time::fixedDeltaTime);
}

void PacmanGameManager::Step(float dt) {
    if (Pacman* p = player.Get()) p->Step(dt);
    for (auto& ghost : ghosts)
        if (Ghost* g = ghost.Get()) g->Step(dt);
    // Contacts are tested after the player and the ghosts have moved, so they are judged on
    // positions of the same step. The handle is read again because the ghosts' steps ran in
    // between.
    if (Pacman* p = player.Get()) p->CheckContacts();
    HandleGhostState(dt);
    HandleGhostEatenScore(dt);
    HandleMusic();
}

void PacmanGameManager::Update() {
    if (!gameStarted) return;
    if (Pacman* p = player.Get()) {
        if (pacmanCurrentMoveDirection) pacmanCurrentMoveDirection->text = std::string(NameOf(p->currentMoveDirection));
        if (pacmanNewMoveDirection) pacmanNewMoveDirection->text = std::string(NameOf(p->newMoveDirection));
    }
    if (showGhostState && difficulty) {
        if (currenStateText) currenStateText->text = std::string(NameOf(currentGhostState));
        if (stateElapsedText) stateElapsedText->text = std::to_string(stateDurationElapsed);
        const auto& steps = difficulty->ghostStateDurations;
        if (nextStateText)
            nextStateText->text = currentStateIndex + 1 < static_cast<int>(steps.size())
                                      ? std::string(NameOf(steps[static_cast<std::size_t>(currentStateIndex + 1)].ghostState))
                                      : "";
    }
#ifndef NDEBUG
    // A shortcut for trying the end of a level; release builds have none.
    if (engine::Input::GetKeyDown(SDLK_SPACE)) Victory();
#endif
}

// While the state is Frightened, the current step's clock stands still. With a 20-second step
// interrupted at 15 and the default 6 seconds of fright, the step resumes afterwards with 5
// seconds left.
void PacmanGameManager::HandleGhostState(float dt) {
    if (!difficulty || difficulty->ghostStateDurations.empty()) return;
    const auto& steps = difficulty->ghostStateDurations;
    if (currentGhostState == GhostState::Frightened) {
        frightenedStateElapsed += dt;
        if (frightenedStateElapsed >= frightenedStateDuration) {
            frightenedStateElapsed = 0;
            // currentStateIndex was not moved during the fright, so this returns to the
            // interrupted step.
            ChangeGhostState(steps[static_cast<std::size_t>(currentStateIndex)].ghostState);
        }
        return;
    }
    stateDurationElapsed += dt;
    // The second condition keeps the index inside the list: on the last step the clock runs on,
    // but the state stays.
    if (stateDurationElapsed >= steps[static_cast<std::size_t>(currentStateIndex)].duration &&
        currentStateIndex + 1 < static_cast<int>(steps.size())) {
        ++currentStateIndex;
        ChangeGhostState(steps[static_cast<std::size_t>(currentStateIndex)].ghostState);
        stateDurationElapsed = 0;
    }
}

void PacmanGameManager::ChangeGhostState(GhostState newState) {
    // A second power-up pellet during the fright restarts its clock: eaten at 4 of 6 seconds, it
    // makes the fright last 10 in total. Ghosts that are back in Scatter or Chase are frightened
    // again, while those still frightened do not enter the state twice.
    if (newState == GhostState::Frightened && currentGhostState == GhostState::Frightened) {
        frightenedStateElapsed = 0;
        for (auto& handle : ghosts) {
            Ghost* g = handle.Get();
            if (!g || (g->currentNode && g->currentNode->isGhostHouse)) continue;
            if (g->ghostState == GhostState::Scatter || g->ghostState == GhostState::Chase) {
                g->ghostState = GhostState::Frightened;
                g->OnFrightenedStateEnter();
            }
        }
        return;
    }
    for (auto& handle : ghosts) {
        Ghost* g = handle.Get();
        // Ghosts in the house and eaten ones keep their own state, so currentGhostState can differ
        // from what a single ghost holds.
        if (!g || (g->currentNode && g->currentNode->isGhostHouse) || g->ghostState == GhostState::Eaten) continue;
        if (newState == GhostState::Frightened) g->OnFrightenedStateEnter();
        g->ghostState = newState;
    }
    currentGhostState = newState;
}

void PacmanGameManager::HandleGhostEatenScore(float dt) {
    ghostEatenElapsed += dt;
    // The time counts from the last ghost eaten, not from the power-up pellet, so a chain can run
    // across two pellets if the gap stays below ghostScoreBonusDuration.
    if (ghostEatenElapsed >= ghostScoreBonusDuration) currentGhostEatenScore = ghostEatenBaseScore;
}

void PacmanGameManager::HandleMusic() {
    if (!AudioManager::Instance) return;
    bool frightened = false;
    // One frightened ghost is enough for the power-up theme. Reading the ghosts instead of
    // currentGhostState lets the normal theme return once the last frightened one has been eaten.
    for (auto& g : ghosts) frightened = frightened || (g && g->ghostState == GhostState::Frightened);
    AudioManager::Instance->SetPacmanPowerupMusicParameter("pacman_powerup_volume", frightened ? 1.0f : 0.0f);
    AudioManager::Instance->SetPacmanNormalMusicParameter("pacman_normal_volume", frightened ? 0.0f : 1.0f);
}

// Sets up both themes together, one at volume 1 and the other at 0, so HandleMusic has only to
// swap the two volumes.
void PacmanGameManager::PlayNormalBackgroundMusic() {
    if (!AudioManager::Instance || !SoundEvents::Instance) return;
    AudioManager::Instance->InitializePacmanNormalMusic(SoundEvents::Instance->pacmanNormalTheme);
    AudioManager::Instance->SetPacmanNormalMusicParameter("pacman_normal_volume", 1);
    AudioManager::Instance->InitializePacmanPowerupMusic(SoundEvents::Instance->pacmanPowerupTheme);
    AudioManager::Instance->SetPacmanPowerupMusicParameter("pacman_powerup_volume", 0);
}

void PacmanGameManager::IncreaseScore(int amount) {
    currentScore = MoneyManager::SaturatingAdd(currentScore, amount);
    if (currentScoreText) currentScoreText->text = std::to_string(currentScore);
}

void PacmanGameManager::OnNormalPelletEaten(engine::GameObject* pellet) {
    PlaySound(&SoundEvents::pelletEaten);
    // The points go in before the removal: taking the last pellet off the list ends in Victory,
    // which pays out from currentScore at once.
    IncreaseScore(basicPelletScore);
    RemovePelletFromList(pellet);
}

void PacmanGameManager::OnPowerUpPelletEaten(engine::GameObject* pellet) {
    PlaySound(&SoundEvents::powerUpPelletEaten);
    // Done before the removal as well, since the last pellet would destroy the ghosts.
    ChangeGhostState(GhostState::Frightened);
    IncreaseScore(powerupPelletScore);
    RemovePelletFromList(pellet);
}

void PacmanGameManager::OnGhostEaten(Ghost* ghost) {
    PlaySound(&SoundEvents::ghostEaten);
    ghostEatenElapsed = 0;
    IncreaseScore(currentGhostEatenScore);
    const engine::Vector3 at = ghost->sprite ? ghost->sprite->transform()->position() : ghost->transform()->position();
    SpawnScorePopUp(currentGhostEatenScore, at);
    // Raised after the score and the pop-up have used the old value. With the defaults, four
    // ghosts in one chain bring 200, 400, 600 and 800.
    currentGhostEatenScore += ghostEatenConsecutiveBonusScore;
}

void PacmanGameManager::SpawnScorePopUp(int scoreAmount, engine::Vector3 spawnPosition) {
    // Scaled time: the points stay up through the eat pause and go 0.1 s after play resumes.
    Utils::CreateWorldText(std::to_string(scoreAmount), nullptr, spawnPosition, 64, engine::Color::White(), 0.1f);
}

// Takes the pellet off the list without destroying its object. The call that leaves the list empty
// wins the level.
void PacmanGameManager::RemovePelletFromList(engine::GameObject* pellet) {
    std::erase(pellets, pellet);
    if (!pellets.empty()) return;
    if (Pacman* p = player.Get()) p->movementSpeed = 0;
    DestroyGhosts();
    Victory();
}

// The won flag covers a victory called while pellets are still on the board.
bool PacmanGameManager::IsWin() const { return pellets.empty() || won; }

void PacmanGameManager::Victory() {
    if (lifeOver) return;  // a life ends once: its first end holds and pays
    lifeOver = won = true;
    engine::Time::timeScale = 0;
    if (levelTilemap) {
        MazeTilemap* tilemap = levelTilemap;
        auto sequence = engine::Tweens::NewSequence();
        sequence->SetTarget(tilemap);
        // Game time already stands at 0, so the sequence has to run independently of it. Its 20
        // colour steps of 0.15 seconds take 3 seconds.
        sequence->SetUpdate(true);
        for (int i = 0; i < 20; ++i) {
            const float r = engine::Random::Range(0.0f, 1.0f), g = engine::Random::Range(0.0f, 1.0f), b = engine::Random::Range(0.0f, 1.0f);
            sequence->Append(engine::Tweens::To<engine::Color>([tilemap] { return tilemap->GetColor(); },
                                                               [tilemap](engine::Color c) { tilemap->SetColor(c); }, engine::Color(r, g, b, 1),
                                                               0.15f, tilemap));
        }
    }
    PlaySound(&SoundEvents::pacmanVictory);
    ProcessScore();
    if (victoryPanel) victoryPanel->Show(true, 2);
}

// Runs once for a finished game, from Victory or ShowGameOver. A death alone does not pay, because
// a respawn carries the same score on and it would be paid again at the end.
void PacmanGameManager::ProcessScore() {
    if (currentScore > HighScore) {
        engine::Settings::SetInt(highscoreKey, currentScore);
        HighScore = currentScore;
    }
    if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, GetJadeRewardAmount());
}

// Half the score, rounded down: 1255 points give 627 jade.
int PacmanGameManager::GetJadeRewardAmount() const { return static_cast<int>(std::floor(static_cast<double>(currentScore) * 0.5)); }

void PacmanGameManager::OnPacmanDied() {
    // A second contact, or one after a victory, must not start another death routine.
    if (lifeOver) return;
    lifeOver = true;
    if (Pacman* p = player.Get()) p->movementSpeed = 0;
    for (auto& g : ghosts)
        if (g) g->movementSpeed = 0;
    StartCoroutine(OnPacmanDieCoroutine());
}

engine::Routine PacmanGameManager::OnPacmanDieCoroutine() {
    PlaySound(&SoundEvents::pacmanDie);
    if (Pacman* p = player.Get()) engine::Destroy(p->gameObject);
    engine::Time::timeScale = 0;
    // Waits in real time because a wait in game time would not end at time scale 0.
    co_await engine::WaitForSecondsRealtime(1);
    if (deathScreen)
        deathScreen->ShowDeathScreen();
    else
        ShowGameOver();
}

void PacmanGameManager::ShowGameOver() {
    // Several paths lead here, such as an ad closed early or one that failed, and the score must
    // be paid once.
    if (gameOver) return;
    gameOver = true;
    ProcessScore();
    if (victoryPanel) victoryPanel->Show(false, 0);
    if (deathScreen) deathScreen->Hide();
}

void PacmanGameManager::WatchAds() {
    if (adOnScreen) return;  // its own ad is no longer available: not a failed show
    // Set before the availability check, because OnAdFailedToShow ignores a failure while this is
    // false.
    watchedAds = true;
    // No ad to show: nothing would ever answer, so this is a failed show at once.
    if (!AdsAvailable()) {
        OnAdFailedToShow();
        return;
    }
    // Set before the ad is shown, so that an answer arriving during the call is not overwritten
    // afterwards.
    adOnScreen = true;
    PacmanAds::ShowAds(adUnitName);
}

void PacmanGameManager::OnAdRewardEarned() {
    // ProcessScore has already paid once by now, so adding the same amount again doubles the
    // reward. In a run still undecided, the reward is a new life instead.
    if (IsWin() || gameOver) {
        engine::Log::Info("Doubling player bonus jade");
        if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, GetJadeRewardAmount());
        wachtedAdsForDoubleJade = true;
        if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
    } else {
        engine::Log::Info("Respawning player");
        Respawn();
    }
    // Tells a later OnAdClosed that the request has been answered. adOnScreen stays set until the
    // ad closes, and RespawnPlayer waits for that.
    watchedAds = false;
}

void PacmanGameManager::OnAdClosed(bool paid) {
    // Cleared before the early return, since a paid respawn is waiting for this flag.
    adOnScreen = false;
    if (paid || !watchedAds) return;
    watchedAds = false;
    if (!IsWin() && !gameOver) ShowGameOver();
}

void PacmanGameManager::OnAdFailedToShow() {
    // Failures that do not belong to a request of this game are ignored.
    if (!watchedAds) return;
    engine::Log::Warning("The maze's rewarded ad could not be shown");
    watchedAds = false;
    adOnScreen = false;
    CheckAdsAvailability();
    if (IsWin() || gameOver) return;  // the result panel stays; its ad button returns with the next ad
    if (deathScreen)
        deathScreen->ShowAfterFailedAd();
    else
        ShowGameOver();
}

void PacmanGameManager::Respawn() { StartCoroutine(RespawnPlayer()); }

// Rebuilds the player and the ghosts but keeps the pellets and the score, so the run goes on where
// it stopped. The dead player's object was already destroyed by the death routine.
engine::Routine PacmanGameManager::RespawnPlayer() {
    engine::Time::timeScale = 0;
    co_await engine::WaitForSecondsRealtime(1);
    // The ad pays before the player closes it: the game must not go on under it.
    if (adOnScreen) {
        auto adClosed = [this] { return !adOnScreen; };
        co_await engine::WaitUntil(adClosed);
    }
    DestroyGhosts();
    SpawnPlayer();
    SpawnGhosts();
    // The new figures stand still for one more real second before play resumes.
    co_await engine::WaitForSecondsRealtime(1);
    engine::Time::timeScale = 1;
    stateDurationElapsed = frightenedStateElapsed = ghostEatenElapsed = 0;
    currentGhostEatenScore = ghostEatenBaseScore;
    // Needs the new ghosts in place, since it sets their state, and the clocks above at zero.
    BeginTimeline();
    gameStarted = true;
    // Cleared last, so that the new life can end by death or victory again.
    lifeOver = false;
}

bool PacmanGameManager::AdsAvailable() const { return PacmanAds::AdAvailable(adUnitName); }

void PacmanGameManager::CheckAdsAvailability() const {
    if (!AdsAvailable()) PacmanAds::ReloadRewardedAd(adUnitName);
}

void PacmanGameManager::RestartGame() {
    // Both endings leave the shared time scale at 0, and the next scene would start frozen without
    // this.
    engine::Time::timeScale = 1;
    if (SceneLoader::Instance)
        SceneLoader::Instance->LoadScene(SCENE_PACMAN);
    else
        engine::SceneManager::LoadScene(SCENE_PACMAN);
}

void PacmanGameManager::ExitGame() {
    engine::Time::timeScale = 1;
    if (SceneLoader::Instance)
        SceneLoader::Instance->LoadScene(SCENE_GACHA);
    else
        engine::SceneManager::LoadScene(SCENE_GACHA);
}
