/*
 * Pages through the loaded maps and hands the chosen one to PacmanGameManager. ConfirmPlay checks
 * that the content can be played, then runs the StartGame routine, which builds the level, freezes
 * time and waits for the first swipe. The waiting flag spans that routine and blocks a second
 * confirmation.
 */
#include "game/arcade/maze/PacmanLevelSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/arcade/maze/Pacman.h"
#include "game/arcade/maze/PacmanGameManager.h"

void PacmanLevelSelector::Start() {
    ShowLoadNotice();
    ShowLevel();
}

void PacmanLevelSelector::ShowLoadNotice() {
    if (!loadNotice) return;
    const std::size_t refused = content ? content->refusedMaps.size() : 0;
    if (!content || !content->CanPlay())
        loadNotice->text = "The maze could not be loaded.";
    else if (refused == 1)
        loadNotice->text = "1 level could not be loaded.";
    else if (refused > 1)
        loadNotice->text = std::to_string(refused) + " levels could not be loaded.";
    else
        loadNotice->text.clear();
}

void PacmanLevelSelector::ShowLevel() {
    if (!content || content->maps.empty()) return;
    const PacmanMap& map = content->maps[static_cast<std::size_t>(currentLevelIndex)];
    if (levelPreview) levelPreview->sprite = map.previewSprite;
    if (levelText) levelText->text = "Level " + std::to_string(currentLevelIndex + 1);
}

void PacmanLevelSelector::NextLevel() {
    if (!content || content->maps.empty()) return;
    currentLevelIndex = (currentLevelIndex + 1) % static_cast<int>(content->maps.size());
    ShowLevel();
}

void PacmanLevelSelector::PreviousLevel() {
    if (!content || content->maps.empty()) return;
    const int count = static_cast<int>(content->maps.size());
    // Adding count keeps the left side from going negative: from level 0 of 5, (0 - 1 + 5) % 5 is
    // 4, the last one.
    currentLevelIndex = (currentLevelIndex - 1 + count) % count;
    ShowLevel();
}

void PacmanLevelSelector::ConfirmPlay() {
    if (waiting) return;
    if (!content || !content->CanPlay() || !PacmanGameManager::Instance) {
        engine::Log::Error("The maze content has problems; no level can start");
        ShowLoadNotice();
        return;
    }
    StartCoroutine(StartGame());
    if (levelSelectUI) levelSelectUI->SetActive(false);
}

engine::Routine PacmanLevelSelector::StartGame() {
    waiting = true;
    // The flag is static and may still be set from an earlier game, which would end the wait below
    // at once.
    Pacman::swipedFirstTime = false;
    // Passes pointers into the content's lists, so these must not change while the level runs.
    PacmanGameManager::Instance->StartGame(&content->maps[static_cast<std::size_t>(currentLevelIndex)], &content->difficulties[0]);
    // The manager counts the level as started already; stopped time holds it until the swipe.
    engine::Time::timeScale = 0;
    if (swipeToPlay) swipeToPlay->SetActive(true);
    auto swiped = [] { return Pacman::swipedFirstTime; };
    co_await engine::WaitUntil(swiped);
    // Checked again because the manager may have gone during the wait.
    if (PacmanGameManager::Instance) PacmanGameManager::Instance->PlayNormalBackgroundMusic();
    if (swipeToPlay) swipeToPlay->SetActive(false);
    engine::Time::timeScale = 1;
    waiting = false;
}
