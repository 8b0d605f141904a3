/*
 * Plays levels through the real scene without a window, from the Play button to a death or a win,
 * then through the ads and the payout. MazeDriver supplies fixed frames, keys and taps, while
 * FakeMazeAds decides whether an ad is ready and whether it pays. A shown ad closes only if the
 * test has set d.ads, because the driver delivers it after a tick. The seed and the step are
 * fixed, so waits are counted in frames and a run can be repeated.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/core/MoneyManager.h"
#include "tests/game/arcade/maze/MazeDriver.h"

namespace {

// Reads the balance through the MoneyManager that the driver's scene creates, so it needs a living
// MazeDriver.
int Jade() { return MoneyManager::Instance->stellarJade.amount; }

// Start and keep going left: on the small maze the ghosts catch the player within seconds.
void PlayUntilDeath(MazeDriver& d) {
    d.StartLevel(SDLK_LEFT);
    // A failed ASSERT leaves only this helper, and the calling test carries on. The limit of 20
    // seconds is about 1200 ticks.
    ASSERT_TRUE(d.WaitFor([&] { return d.gm()->LifeOver(); }, 20)) << "the player never met a ghost";
}

TEST(PacmanFlow, DyingWithNoAdReadyEndsTheGameAtOnceAndPaysOnce) {
    // Declared before the driver so that it is destroyed after it: the fake ad service is still in
    // place while the scene unloads.
    FakeMazeAds ads;
    ads.available = false;
    MazeDriver d;
    d.ads = &ads;
    const int jade = Jade();
    PlayUntilDeath(d);
    const int score = d.gm()->currentScore;
    ASSERT_GT(score, 0);
    d.Wait(1.1f);  // the death pause
    EXPECT_TRUE(d.gm()->gameOver);
    EXPECT_FALSE(d.deathScreen()->Shown());
    EXPECT_EQ(d.resultPanel()->victoryText->text, "Game Over");
    // The payout is an integer division, so an odd score is rounded down: 25 points would pay 12
    // jade.
    EXPECT_EQ(Jade(), jade + score / 2);
    // The key is the map's own name followed by "_Highscore", so each map name has its own best
    // score.
    EXPECT_EQ(engine::Settings::GetInt("TestMaze_Highscore"), score);
    // Keeps the finished game running for another two seconds, so that a payout repeated on later
    // frames would show in the second balance check.
    d.Wait(2);
    EXPECT_TRUE(d.resultPanel()->Interactive());
    EXPECT_EQ(Jade(), jade + score / 2) << "paid once";
    EXPECT_EQ(d.resultPanel()->bestScore->text, "Best score   " + std::to_string(score));
    EXPECT_FALSE(d.resultPanel()->adsButton->activeSelf());
}

TEST(PacmanFlow, TheDeathScreenCountsDownFromTenAndThenEndsTheGame) {
    FakeMazeAds ads;
    MazeDriver d;
    d.ads = &ads;
    PlayUntilDeath(d);
    d.Wait(1.1f);
    ASSERT_TRUE(d.deathScreen()->Shown());
    // Game time stands still while the death screen is up, so the countdown has to run on unscaled
    // time.
    EXPECT_EQ(engine::Time::timeScale, 0);
    // The text shows whole seconds rounded down: shortly after the screen opens it reads 9, and
    // five seconds later 4.
    EXPECT_EQ(d.deathScreen()->countdownText->text, "Watch a video to respawn\n9");
    d.Wait(5);
    EXPECT_EQ(d.deathScreen()->countdownText->text, "Watch a video to respawn\n4");
    EXPECT_FALSE(d.gm()->gameOver);
    // Together with the five seconds before, this makes 10.2 seconds with the screen up, enough
    // for the countdown to run out without a tap.
    d.Wait(5.2f);
    EXPECT_TRUE(d.gm()->gameOver);
    EXPECT_FALSE(d.deathScreen()->Shown());
    EXPECT_EQ(ads.shown, 0);
}

TEST(PacmanFlow, APaidRespawnAdKeepsScoreAndPelletsAndStartsTheGhostsAgain) {
    FakeMazeAds ads;
    MazeDriver d;
    d.ads = &ads;
    PlayUntilDeath(d);
    const int score = d.gm()->currentScore;
    const std::size_t pellets = d.gm()->pellets.size();
    d.Wait(1.6f);
    ASSERT_TRUE(d.Tap("WatchAdsButton"));
    EXPECT_EQ(ads.shown, 1);
    EXPECT_FALSE(d.deathScreen()->Shown());
    ASSERT_TRUE(d.WaitFor([&] { return !d.gm()->LifeOver(); }, 3));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(d.gm()->watchedAds);
    EXPECT_EQ(d.gm()->currentScore, score);
    EXPECT_EQ(d.gm()->pellets.size(), pellets);
    // The respawn restarts the ghosts' schedule from its first step, which is Scatter in the small
    // maze's content.
    EXPECT_EQ(d.gm()->currentStateIndex, 0);
    EXPECT_EQ(d.gm()->currentGhostState, GhostState::Scatter);
    ASSERT_TRUE(d.gm()->player);
    // This is the 'S' cell of the small maze: the sixth of seven rows, so y = 7 - 1 - 5 = 1.
    EXPECT_EQ(d.gm()->player->currentNode->GridPosition(), (engine::Vector2Int{5, 1}));
    for (auto& ghost : d.gm()->ghosts) {
        ASSERT_TRUE(ghost);
        EXPECT_EQ(ghost->currentNode, ghost->startNode) << NameOf(ghost->ghostName);
    }
    EXPECT_FALSE(d.gm()->gameOver);
}

TEST(PacmanFlow, ARespawnAdThatClosesWithoutPayingEndsTheGame) {
    FakeMazeAds ads;
    ads.pays = false;
    MazeDriver d;
    d.ads = &ads;
    PlayUntilDeath(d);
    // The balance is read after the death but before the ad closes, when the game has not ended
    // and nothing has been paid.
    const int jade = Jade(), score = d.gm()->currentScore;
    d.Wait(1.6f);
    ASSERT_TRUE(d.Tap("WatchAdsButton"));
    d.Tick();
    EXPECT_TRUE(d.gm()->gameOver);
    EXPECT_FALSE(d.gm()->watchedAds);
    EXPECT_EQ(Jade(), jade + score / 2);
    d.Wait(2);
    EXPECT_EQ(d.resultPanel()->victoryText->text, "Game Over");
    // The respawn ad and the double-jade ad are separate offers, so using up the first does not
    // withdraw the second.
    EXPECT_TRUE(d.resultPanel()->adsButton->activeSelf()) << "the double-jade ad is still on offer";
}

TEST(PacmanFlow, AWinPaysOnceAndTheAdPaysTheJadeOnceMore) {
    FakeMazeAds ads;
    // The script's frame numbers fit only this maze, ghost speed and seed; changing one of them
    // means recording the run again.
    MazeDriver d(SmallMazeContent(), SMALL_MAZE_RUN_SEED);
    d.ads = &ads;
    const int jade = Jade();
    // Allows 2400 frames, 40 seconds at 60 per second, but Play returns as soon as the game is won
    // and the result panel accepts input. The script includes a respawn ad, so d.ads must be set
    // beforehand.
    d.Play(SMALL_MAZE_RUN, 60 * 40);
    ASSERT_TRUE(d.gm()->Won());
    const int score = d.gm()->currentScore, reward = d.gm()->GetJadeRewardAmount();
    EXPECT_EQ(reward, score / 2);
    EXPECT_EQ(Jade(), jade + reward);
    EXPECT_EQ(d.resultPanel()->victoryText->text, "Victory!");
    EXPECT_EQ(d.resultPanel()->victoryText->color, PacmanVictoryPanel::VICTORY_COLOR);
    EXPECT_EQ(d.resultPanel()->currentScore->text, "Score   " + std::to_string(score));
    EXPECT_EQ(d.resultPanel()->bonusStellarJade->text, "+" + std::to_string(reward) + "<sprite name=stellar-jade>");
    EXPECT_EQ(engine::Settings::GetInt("TestMaze_Highscore"), score);
    EXPECT_EQ(engine::Time::timeScale, 0);
#ifndef NDEBUG
    engine::EventSystem::InjectKey(SDLK_SPACE);
    d.Tick();
    EXPECT_EQ(Jade(), jade + reward) << "the test shortcut does not end a finished game again";
#endif
    ASSERT_TRUE(d.Tap("AdsButton"));
    d.Tick();
    // The ad adds the same reward a second time: a score of 100 pays 50 for the win and 50 more
    // here.
    EXPECT_EQ(Jade(), jade + 2 * reward);
    // The two flags keep the ads apart: this reward must be booked as double jade and not as a
    // respawn.
    EXPECT_TRUE(d.gm()->wachtedAdsForDoubleJade);
    EXPECT_FALSE(d.gm()->watchedAds);
    d.Tick();
    EXPECT_FALSE(d.resultPanel()->adsButton->activeSelf());
    EXPECT_EQ(ads.shown, 2) << "the respawn in the run, then the double jade";
}

TEST(PacmanFlow, TheSpaceKeyWinsOnlyInDebugBuilds) {
    MazeDriver d;
    d.StartLevel(SDLK_LEFT);
    d.Wait(0.5f);
    engine::EventSystem::InjectKey(SDLK_SPACE);
    d.Tick();
#ifdef NDEBUG
    EXPECT_FALSE(d.gm()->Won());
#else
    EXPECT_TRUE(d.gm()->Won());
    // Half a second is too short to clear the maze, so the pellets left over show that the key,
    // not eating, won the game.
    EXPECT_FALSE(d.gm()->pellets.empty());
#endif
}

TEST(PacmanFlow, TheLevelWaitsForTheFirstSwipeWithTimeStopped) {
    MazeDriver d;
    d.Tick();
    EXPECT_EQ(d.selector()->levelText->text, "Level 1");
    ASSERT_TRUE(d.Tap("PlayButton"));
    EXPECT_FALSE(d.selector()->levelSelectUI->activeSelf());
    EXPECT_TRUE(d.selector()->swipeToPlay->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0);
    const engine::Vector3 start = d.gm()->player->transform()->position();
    // Runs a full second of frames with time stopped; the player must not move at all, hence the
    // exact comparison.
    d.Wait(1);
    EXPECT_EQ(d.gm()->player->transform()->position(), start);
    d.Key(SDLK_RIGHT);
    d.Tick();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(d.selector()->swipeToPlay->activeSelf());
    EXPECT_EQ(d.gm()->player->currentMoveDirection, MoveDirection::Right) << "the first key is the first direction";
}

}  // namespace

namespace {

TEST(PacmanFlow, TheSelectorWrapsRoundTheLevelsAndPlaysTheOneShown) {
    MazeDriver d(std::make_shared<MazeContent>(MazeContent::Load(engine::Files::ContentPath())));
    d.Tick();
    ASSERT_TRUE(d.Tap("NextLevel"));
    EXPECT_EQ(d.selector()->levelText->text, "Level 2");
    ASSERT_TRUE(d.Tap("NextLevel"));
    // Wrapping from Level 2 to Level 1 holds only while the shipped content has exactly two maps,
    // so adding a third means changing these steps.
    EXPECT_EQ(d.selector()->levelText->text, "Level 1");
    ASSERT_TRUE(d.Tap("PreviousLevel"));
    EXPECT_EQ(d.selector()->levelText->text, "Level 2");
    EXPECT_EQ(d.selector()->levelPreview->sprite, d.selector()->content->maps[1].previewSprite);
    ASSERT_TRUE(d.Tap("PlayButton"));
    // Compares addresses: the manager plays the map inside the selector's content, not a copy, so
    // that content must stay alive during the level.
    EXPECT_EQ(d.gm()->map, &d.selector()->content->maps[1]);
    EXPECT_EQ(d.gm()->highscoreKey, "PacmanMap2_Highscore");
}

}  // namespace
