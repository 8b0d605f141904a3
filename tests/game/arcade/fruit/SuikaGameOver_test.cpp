/*
 * Checks how a round ends and what follows it: the lose zone's timer, the payout, the results
 * panel, the best scores, the share bonus, pausing and the rewarded ad. Tests set the score or the
 * grace time on the game manager, let frames run through the driver and then compare live objects,
 * and in places the save file. A round's payout stays in memory until a save, while the share
 * bonus is written at once. The share and ad hooks are static, so the tests that fill them also
 * set them back to null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/Analytics.h"
#include "engine/physics/Collider2D.h"
#include "game/arcade/fruit/FruitCombiner.h"
#include "game/arcade/fruit/SuikaGameOverPanel.h"
#include "game/arcade/fruit/SuikaGameOverTrigger.h"
#include "tests/game/arcade/fruit/SuikaFixture.h"

namespace {

using DataPersistenceManager = ArcadeDriver::DataPersistenceManager;

// A fruit held still in the lose zone, above the top line.
engine::GameObject* Hover(float x) {
    engine::GameObject* fruit = FruitTemplates::MakePhysicsFruit(1, ThrowFruitController::Instance->parentAfterThrow, {x, 2.1f, 0});
    fruit->GetComponent<ColliderInformer>()->hasCollided = true;
    // Dynamic, as every dropped fruit is: the zone sees no kinematic body.
    fruit->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    return fruit;
}

class SuikaLoseZone : public SuikaFixture {};

// The grace time is cut to one second, so the checks after 0.9 s and 1.1 s lie on either side of
// the moment of losing.
TEST_F(SuikaLoseZone, AFruitStayingAboveTheTopLineEndsTheGameAfterTheGraceTime) {
    Game().timeUntilLose = 1;
    Hover(0);
    app.Wait(0.9f);
    EXPECT_FALSE(Game().gameOver);
    app.Wait(0.2f);
    EXPECT_TRUE(Game().gameOver);
    EXPECT_EQ(engine::Time::timeScale, 0);
}

// Both fruits add to the same timer, so a limit of 1 is reached in about 0.5 s: the game still
// runs at 0.45 s and is over at 0.55 s.
TEST_F(SuikaLoseZone, TwoFruitsInsideCountTwiceAsFast) {
    Game().timeUntilLose = 1;
    Hover(-1);
    Hover(1);
    app.Wait(0.45f);
    EXPECT_FALSE(Game().gameOver);
    app.Wait(0.1f);
    EXPECT_TRUE(Game().gameOver);
}

// Two fruits bring the timer to about 0.8 in 0.4 s. When one leaves, the count restarts and the
// other adds about 0.1 by the first check. Another 0.7 s makes about 0.8, still under the limit of
// 1, and the last 0.3 s takes it past.
TEST_F(SuikaLoseZone, OneFruitLeavingStartsTheCountAgainWhileAnotherStays) {
    Game().timeUntilLose = 1;
    Hover(-1);
    engine::GameObject* leaving = Hover(1);
    app.Wait(0.4f);
    leaving->GetComponent<engine::Rigidbody2D>()->MovePosition({1, -2});
    app.Wait(0.1f);
    EXPECT_LT(engine::SceneManager::FindObjectOfType<SuikaGameOverTrigger>()->timer, 0.2f);
    app.Wait(0.7f);
    EXPECT_FALSE(Game().gameOver) << "the one left inside has been counted for under a second";
    app.Wait(0.3f);
    EXPECT_TRUE(Game().gameOver);
}

TEST_F(SuikaFixture, GameOverPaysTheScoreFreezesTheBoxAndShowsTheResultsAfterAMoment) {
    engine::Analytics::Recorder events;
    engine::GameObject* fruit = Place(2, 0);
    app.Wait(0.2f);
    const int jade = MoneyManager::Instance->stellarJade.amount;
    Game().currentScore = 120;
    Game().GameOver();
    // The repeated call must change nothing: the balance rises by 120 once and one score event is
    // recorded.
    Game().GameOver();
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + 120) << "paid once";
    EXPECT_EQ(events.Count("suika_score_achieved"), 1);
    EXPECT_EQ(events.Events().back().Parameter("score achieved"), "120");
    EXPECT_EQ(events.Events().back().Parameter("skin_used"), "suika_skinpack_default");
    // Each of these stops the fruit in its own way: it can no longer merge, a kinematic body is
    // not moved by forces, and a trigger collider does not push other bodies.
    EXPECT_FALSE(fruit->GetComponent<FruitCombiner>()->enabled());
    EXPECT_EQ(fruit->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(fruit->GetComponent<engine::CircleCollider2D>()->isTrigger());

    SuikaGameOverPanel* panel = Game().gameOverPanel;
    EXPECT_EQ(panel->currentScore->text, "Score   120");
    EXPECT_EQ(panel->bestScore->text, "Best score   120");
    EXPECT_EQ(panel->bonusStellarJade->text, "+120<sprite name=stellar-jade>");
    // Real time runs on while the game's time stands still.
    app.Wait(1.9f);
    EXPECT_EQ(panel->canvasGroup->alpha, 0);
    app.Wait(1.2f);
    EXPECT_EQ(panel->canvasGroup->alpha, 1);
    EXPECT_TRUE(panel->canvasGroup->blocksRaycasts);

    // Input is ignored now: the held fruit stays in the hand.
    engine::GameObject* held = Hand().currentFruit.Get();
    engine::EventSystem::InjectKey(SDLK_SPACE);
    app.Tick();
    EXPECT_EQ(Hand().currentFruit.Get(), held);
    // Nothing was written: the payout waits for the next save point.
    EXPECT_NE(SavedFile().stellarJade, jade + 120);
    ASSERT_TRUE(app.Tap("BackButton"));
    app.Tick();
    // The time scale is global, so leaving the scene has to restore it or the next scene would
    // start with its time stopped.
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Suika"), nullptr);
}

struct TopFiveCase {
    std::string name;
    std::vector<int> before;
    int score;
    std::vector<int> after;
};

class SuikaTopFive : public SuikaFixture, public ::testing::WithParamInterface<TopFiveCase> {
protected:
    // Left empty so that the scene is not loaded before the row's scores are in the file;
    // StartWith writes them and then loads it.
    void SetUp() override {}
};

TEST_P(SuikaTopFive, TheScoreEntersTheFiveBestInTheSavedFile) {
    GameData record;
    record.suikaHighscores = GetParam().before;
    StartWith(record);
    // Checks the loaded scores before the round ends, so a failed load shows up here and not as a
    // wrong list at the end. With no earlier scores the loop does nothing.
    for (std::size_t i = 0; i < GetParam().before.size() && i < 5; ++i)
        EXPECT_EQ(Game().highscoresText[i]->text, std::to_string(GetParam().before[i]));
    Game().currentScore = GetParam().score;
    Game().GameOver();
    // Ending the round does not write the file, so the list is compared only after this explicit
    // save.
    ASSERT_TRUE(DataPersistenceManager::instance->SaveToLocal());
    EXPECT_EQ(SavedFile().suikaHighscores, GetParam().after);
}

// The list runs from highest to lowest and holds at most five. A score of 85 goes in behind 90 and
// pushes 50 out, while 40 or another 50 finds five scores at least as high and is dropped.
const TopFiveCase TOP_FIVE[] = {
    {"FirstGame", {}, 50, {50}},
    {"SixthLowerLeavesTheList", {90, 80, 70, 60, 50}, 40, {90, 80, 70, 60, 50}},
    {"SixthHigherPushesTheLowestOut", {90, 80, 70, 60, 50}, 85, {90, 85, 80, 70, 60}},
    {"TiesAreAllKept", {90, 80, 80}, 80, {90, 80, 80, 80}},
    {"ATieWithTheLowestOfFiveChangesNothing", {90, 80, 70, 60, 50}, 50, {90, 80, 70, 60, 50}},
};
INSTANTIATE_TEST_SUITE_P(Scores, SuikaTopFive, ::testing::ValuesIn(TOP_FIVE), [](const auto& i) { return i.param.name; });

class SuikaFirstVisit : public SuikaFixture {
protected:
    // Empty for the same reason as in the top five tests: the record without the pack must be in
    // the file before the scene first starts.
    void SetUp() override {}
};

TEST_F(SuikaFirstVisit, GrantsTheFreePackAndSavesItWithoutLosingTheBestScores) {
    GameData record;
    record.suikaHighscores = {300, 200};
    StartWith(record);
    // The test saves nothing after the scene is loaded, so a pack found in the file was written by
    // the scene's own start.
    const GameData saved = SavedFile();
    EXPECT_TRUE(saved.HasObtainedItem("suika_skinpack_default"));
    EXPECT_EQ(saved.suikaHighscores, (std::vector<int>{300, 200})) << "the save at wake wrote an empty list";
    EXPECT_EQ(Game().currentSelectedSkin->skinPackID, "suika_skinpack_default");
    EXPECT_EQ(Game().HighScore(), 300);
}

TEST_F(SuikaFixture, TheFirstShareSavesItsBonusWithItsFlagAndASecondPaysNothing) {
    std::vector<std::string> shared;
    // The hook keeps a reference to a local vector, so it has to be cleared before the test
    // returns.
    SuikaGameOverPanel::shareSheet = [&](const engine::ReadableTexture&, const std::string& text) { shared.push_back(text); };
    SuikaGameOverPanel* panel = Game().gameOverPanel;
    Game().GameOver();
    // Read after the round has been paid, so that the difference below is the bonus alone.
    const int jade = MoneyManager::Instance->stellarJade.amount;
    const int bonus = panel->firstTimeShareBonusStellarJade;
    EXPECT_TRUE(panel->firstTimeShareBonusIcon->activeSelf());
    panel->Share();
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + bonus);
    // The flag that blocks a second bonus is stored straight away, so the money must be too;
    // otherwise quitting before the next save would lose it for good.
    EXPECT_EQ(SavedFile().stellarJade, jade + bonus) << "the bonus waited for a later save";
    EXPECT_EQ(engine::Settings::GetInt(SuikaGameManager::SHARE_FIRST_TIME_KEY), 1);
    app.Tick();
    EXPECT_FALSE(panel->firstTimeShareBonusIcon->activeSelf());
    panel->Share();
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + bonus);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], "Come and play this game with me\n\n#quillfen #zippytwirler");
    SuikaGameOverPanel::shareSheet = nullptr;

    // The flag is kept in the settings and not only in the scene's objects, so a freshly loaded
    // scene still knows that the bonus was paid.
    app.Load("Suika");
    EXPECT_TRUE(SuikaGameManager::Instance->sharedFirstTime) << "once per installation";
}

TEST_F(SuikaFixture, PauseStopsTimeUntilResumed) {
    ASSERT_TRUE(app.Tap("PauseButton"));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(Game().pausePanel->alpha, 1);
    ASSERT_TRUE(app.Tap("ResumeButton"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    // A hidden panel that still blocked raycasts would swallow taps meant for the controls beneath
    // it.
    EXPECT_FALSE(Game().pausePanel->blocksRaycasts);
}

TEST_F(SuikaFixture, TheAdButtonShowsOnlyWhileAnAdIsLoadedAndNotYetWatched) {
    bool loaded = false;
    std::vector<std::string> shown;
    // The lambda reads the local by reference, so changing it later changes the answer the next
    // frame gets.
    SuikaGameManager::isAdAvailable = [&](const std::string&) { return loaded; };
    SuikaGameManager::showRewardedAd = [&](const std::string& unit) { shown.push_back(unit); };
    Game().GameOver();
    app.Tick();
    SuikaGameOverPanel* panel = Game().gameOverPanel;
    EXPECT_FALSE(panel->adsButton->activeSelf());
    loaded = true;
    app.Tick();
    EXPECT_TRUE(panel->adsButton->activeSelf());
    Game().WatchAdsForDoubleJade();
    app.Tick();
    // An ad still counts as loaded here, so the button can only have gone because one was already
    // asked for.
    EXPECT_FALSE(panel->adsButton->activeSelf());
    EXPECT_EQ(shown, (std::vector<std::string>{"reward_watch_for_double_jades"}));
    SuikaGameManager::isAdAvailable = nullptr;
    SuikaGameManager::showRewardedAd = nullptr;
}

}  // namespace
