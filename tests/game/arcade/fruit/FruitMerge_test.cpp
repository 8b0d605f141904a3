/*
 * Exercises merging, dropping and scoring with real physics contacts. Some tests place fruits
 * directly and let them touch; others drop them from the hand and wait for canThrow, which turns
 * true again once a landing hands out the next fruit. The board is compared as a map from size
 * index to count. The seeded run at the end replays a whole sequence twice to show that equal
 * seeds and drop places give equal results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/SuikaPlayerController.h"
#include "game/arcade/fruit/SuikaPlayerInput.h"
#include "tests/game/arcade/fruit/SuikaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

struct MergeCase {
    std::string name;
    // Fruits put down touching at once: size and centre.
    std::vector<std::pair<int, engine::Vector2>> fruits;
    // Size index to number of fruits left; sizes with none are absent, so an empty map means an
    // empty board.
    std::map<int, int> boardAfter;
    int score;
};

float R(int index) { return FruitTemplates::sizes[static_cast<std::size_t>(index)].radius; }
// The floor is at y = -3.3; raising the centre by the radius makes the fruit rest on it from the
// start instead of falling or overlapping.
engine::Vector2 OnFloor(int index, float x) { return {x, -3.3f + R(index)}; }

class MergeRules : public SuikaFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeRules, TouchingFruitsOfOneSizeBecomeOneOfTheNextSize) {
    // Every fruit is placed before any frame runs, so the contacts of a case arise together and
    // not in the order of placement.
    for (const auto& [index, at] : GetParam().fruits) Place(index, at.x, at.y);
    app.Wait(0.5f);
    EXPECT_EQ(Board(), GetParam().boardAfter);
    EXPECT_EQ(Game().currentScore, GetParam().score);
    EXPECT_EQ(Game().scoreText->text, std::to_string(GetParam().score));
}

// Points of a size are its index + 1; a merge scores 3 x those.
const MergeCase MERGES[] = {
    {"TwoSmallest", {{0, OnFloor(0, -0.12f)}, {0, OnFloor(0, 0.12f)}}, {{1, 1}}, 3},
    {"TwoIndexThreeScoreOnceAlthoughBothHearTheContact", {{3, OnFloor(3, -0.4f)}, {3, OnFloor(3, 0.4f)}}, {{4, 1}}, 12},
    {"DifferentSizesStay", {{2, OnFloor(2, -0.3f)}, {3, OnFloor(3, 0.3f)}}, {{2, 1}, {3, 1}}, 0},
    // Three at once: one pair merges, the third stays as it was.
    {"ThreeTouchingAtOnceMergeOnePair", {{1, OnFloor(1, -0.4f)}, {1, OnFloor(1, 0)}, {1, OnFloor(1, 0.4f)}}, {{1, 1}, {2, 1}}, 6},
    {"TwoLargestVanishWithNothingBigger", {{10, OnFloor(10, -1.0f)}, {10, OnFloor(10, 1.0f)}}, {}, 33},
};
// Index 3 is worth 4 points, so its merge gives 12; 24 would mean that both fruits had counted the
// same contact. Index 10 is worth 11 and scores 33 although no new fruit appears.
INSTANTIATE_TEST_SUITE_P(Sizes, MergeRules, ::testing::ValuesIn(MERGES), [](const auto& i) { return i.param.name; });

TEST_F(SuikaFixture, AMergeMakesTheNextSizeAtTheMidpointAndItsLandingHandsNoNewFruit) {
    engine::GameObject* held = Hand().currentFruit.Get();
    ASSERT_NE(held, nullptr);
    // With the flag false and the held fruit remembered, a merged fruit that wrongly counted as a
    // landed drop would change one of them.
    Hand().canThrow = false;  // as while a dropped fruit is still falling
    // In the air, so the merged fruit falls and lands after it is made.
    engine::GameObject* a = Place(3, -0.5f, -1.0f);
    engine::GameObject* b = Place(3, 0.5f, -1.0f);
    // Without gravity the pair meets level, and equal opposite speeds from -0.5 and 0.5 bring them
    // together at x = 0, where the new fruit is expected.
    a->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    b->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    a->GetComponent<engine::Rigidbody2D>()->SetVelocity({2, 0});
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({-2, 0});
    ASSERT_TRUE(app.WaitFor([] { return Board().count(4) == 1; }, 2));
    engine::GameObject* made = nullptr;
    for (engine::GameObject* f : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG))
        if (f->GetComponent<FruitInfo>()->fruitIndex == 4) made = f;
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->transform()->position().x, 0, 0.1f);
    EXPECT_TRUE(made->GetComponent<ColliderInformer>()->wasCombinedIn);
    app.Wait(1.5f);  // it reaches the floor
    // The mark must still be there after landing, since it tells this fruit from a dropped one.
    EXPECT_TRUE(made->GetComponent<ColliderInformer>()->wasCombinedIn);
    EXPECT_EQ(Hand().currentFruit.Get(), held);
    EXPECT_FALSE(Hand().canThrow);
}

TEST_F(SuikaFixture, ADroppedFruitThatLandsHandsTheNextFruitOnce) {
    // Read before the drop, because this is the index the hand must hold after the landing.
    const int next = FruitSelector::Instance->nextIndex;
    Hand().DropFruit();
    EXPECT_EQ(Hand().currentFruit.Get(), nullptr);
    EXPECT_FALSE(Hand().canThrow);
    ASSERT_TRUE(app.WaitFor([&] { return Hand().canThrow; }, 3)) << "the dropped fruit never landed";
    engine::GameObject* held = Hand().currentFruit.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetComponent<FruitInfo>()->fruitIndex, next);
    app.Wait(1);  // it bounces and touches again: still one held fruit
    EXPECT_EQ(Hand().currentFruit.Get(), held);
}

TEST_F(SuikaFixture, SpaceWithNoFruitHeldDropsNothing) {
    Hand().DropFruit();
    // Taken after the drop, so the falling fruit is already counted. The two frames below are too
    // few for it to land and hand out another.
    const auto board = Board();
    engine::EventSystem::InjectKey(SDLK_SPACE);
    app.Tick();
    app.Tick();
    EXPECT_EQ(Board(), board);
}

TEST_F(SuikaFixture, AHeldIndexFourNarrowsTheHandByItsHalfWidthAndAMargin) {
    SuikaPlayerController* hand = Hand().playerController;
    // The random starting fruit is replaced by one of known size, since the bounds depend on its
    // radius.
    engine::Destroy(Hand().currentFruit.Get());
    Hand().SpawnFruit(4);
    const float r = Hand().circleCollider->worldRadius();
    // Each side moves inward by the radius plus the margin, so the edge of the fruit, not just its
    // centre, stays inside the original bounds.
    EXPECT_FLOAT_EQ(hand->leftBound, hand->startLeftBound + r + ThrowFruitController::EXTRA_WIDTH);
    EXPECT_FLOAT_EQ(hand->rightBound, hand->startRightBound - (r + ThrowFruitController::EXTRA_WIDTH));
    // Held to the left, the hand stops at the narrowed bound.
    SuikaPlayerInput::Instance->moveLeftButton->ButtonPressed = true;
    app.Wait(2);
    EXPECT_FLOAT_EQ(hand->transform()->position().x, hand->leftBound);
}

// Drops at fixed places, each after the last one landed: the score and the board afterwards.
struct Outcome {
    int score;
    std::map<int, int> board;
    bool operator==(const Outcome&) const = default;
};
// Builds its own driver for each call, so no fruit, score or random state carries over between
// runs. The seven places are used three times, making 21 drops.
Outcome SeededRun(uint32_t seed) {
    ArcadeDriver app(seed);
    app.Load("Suika");
    const float places[] = {-1.2f, 1.1f, -0.2f, 0.6f, -1.6f, 1.5f, 0.1f};
    for (int i = 0; i < 21; ++i) {
        ThrowFruitController* hand = ThrowFruitController::Instance;
        hand->playerController->transform()->localPosition.x = places[i % 7];
        hand->DropFruit();
        // The result is not checked: if no landing comes within 4 s, the run goes on with the next
        // drop.
        app.WaitFor([&] { return hand->canThrow; }, 4);
        app.Wait(0.3f);
    }
    app.Wait(1);
    // Only fruits with a rigid body are counted, which leaves out tagged fruits that are not in
    // the physics simulation.
    return {SuikaGameManager::Instance->currentScore, [] {
                std::map<int, int> out;
                for (engine::GameObject* f : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG))
                    if (f->GetComponent<engine::Rigidbody2D>()) ++out[f->GetComponent<FruitInfo>()->fruitIndex];
                return out;
            }()};
}

TEST(SuikaSeededRun, DropsAtFixedPlacesGiveTheSameMergesAndScoreEveryTime) {
    const Outcome first = SeededRun(11);
    // Guards the comparison below: two runs without a single merge would match while showing
    // nothing about merging.
    EXPECT_GT(first.score, 0) << "no merge in 21 drops";
    EXPECT_EQ(SeededRun(11), first);
}

TEST(SuikaContent, StartingIndexOutsideTheElevenSizesIsClampedAndNamed) {
    struct Case {
        int given, used;
    };
    // The accepted range is 1 to 9: 10 comes down to 9, while 0 and -2 go up to 1.
    for (const Case c : {Case{3, 3}, Case{9, 9}, Case{10, 9}, Case{0, 1}, Case{-2, 1}}) {
        // A new capture for each case keeps an earlier warning from counting for a value that
        // needed no clamping.
        testsupport::LogCapture log;
        EXPECT_EQ(FruitSelector::CheckedStartingIndex(c.given), c.used) << c.given;
        EXPECT_EQ(log.Contains("highestStartingIndex"), c.given != c.used) << c.given;
    }
}

}  // namespace
