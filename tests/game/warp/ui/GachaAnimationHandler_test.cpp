/*
 * Plays warp pulls from cut-scene to banner page and checks each stop: the video, the cards, for
 * ten rewards the summary, then idle. PlayGachaAnimation starts a pull, Wait lets the video, the
 * delayed music and the tap cooldown run, and Tap or the skip button moves it on. A tap soon after
 * an advance is ignored, so tests wait PAST_COOLDOWN before one that must count. Other tests call
 * the reward screen directly to check a card's layout and the five-star indicator.
 */
#include "game/warp/ui/GachaAnimationHandler.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/warp/ui/GachaFiveStarIndicator.h"
#include "game/warp/ui/RewardCard.h"
#include "tests/game/warp/ui/RevealFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

using Phase = GachaAnimationHandler::Phase;

namespace {
// The longest cut-scene runs 31 frames at 12 a second.
constexpr float CUTSCENE = 2.7f;
// Just over the 0.6 s for which a tap is ignored after an advance.
constexpr float PAST_COOLDOWN = 0.65f;
}  // namespace

class Reveal : public RevealFixture {};

TEST_F(Reveal, SinglePullShowsItsCardWhenTheCutSceneEndsAndTheNextTapReturns) {
    handler->PlayGachaAnimation({MakeCharacter("Kafka", 4)});
    EXPECT_EQ(handler->phase(), Phase::CutScene);
    EXPECT_FALSE(ui->gameObject->activeSelf());
    Wait(CUTSCENE);
    EXPECT_EQ(handler->phase(), Phase::Cards);
    EXPECT_EQ(handler->currentRewardIndex, 0);
    EXPECT_TRUE(handler->FinishedShowingSingleReward());
    EXPECT_EQ(ui->rewardName->text, "Kafka");
    EXPECT_TRUE(MusicPlays("gachaTheme"));

    Tap();  // within 0.6 s of the card: nothing
    EXPECT_EQ(handler->phase(), Phase::Cards);
    Wait(PAST_COOLDOWN);
    Tap();
    EXPECT_EQ(handler->phase(), Phase::Idle);
    // The phase is Idle at the tap itself; the hidden card screen and the usable banner are
    // checked only after this further wait.
    Wait(0.3f);
    EXPECT_FALSE(ui->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(BannerHandler::Instance->bannerCanvasGroup->alpha, 1);
    EXPECT_TRUE(BannerHandler::Instance->bannerCanvasGroup->interactable);
}

// The video's end shows card 0, and nine counted taps lead to card 9. Each round first taps too
// early, to show that one tap never moves two cards on.
TEST_F(Reveal, TenPullShowsTenCardsOneTapAtATimeThenTheSummaryThenReturns) {
    handler->PlayGachaAnimation(TenPull(1));
    Wait(CUTSCENE);
    ASSERT_EQ(handler->currentRewardIndex, 0);
    for (int card = 1; card < 10; ++card) {
        Tap();  // too soon after the last advance
        EXPECT_EQ(handler->currentRewardIndex, card - 1);
        Wait(PAST_COOLDOWN);
        Tap();
        EXPECT_EQ(handler->currentRewardIndex, card);
    }
    EXPECT_TRUE(handler->FinishedShowing10Rewards());
    // Reaching the last card does not open the summary; that takes one more tap.
    EXPECT_FALSE(handler->IsShowingRewardsSummary());
    Wait(PAST_COOLDOWN);
    Tap();
    EXPECT_TRUE(handler->IsShowingRewardsSummary());
    EXPECT_EQ(handler->phase(), Phase::Summary);
    EXPECT_EQ(ui->RewardHolder->childCount(), 10);
    Wait(PAST_COOLDOWN);
    Tap();
    EXPECT_EQ(handler->phase(), Phase::Idle);
}

struct SkipCase {
    const char* name;
    int rewards;
    float skipAt;
    Phase after;
    // The card index after the skip; -1 means that no card was shown on the way.
    int index;
};

class RevealSkip : public RevealFixture, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(RevealSkip, SkippingTheCutSceneGoesStraightOn) {
    const SkipCase& c = GetParam();
    handler->PlayGachaAnimation(c.rewards == 10 ? TenPull(1) : std::vector<std::shared_ptr<Item>>{MakeLightcone("Arrows", 3)});
    Wait(c.skipAt);
    handler->SkipButtonPressed();
    EXPECT_EQ(handler->phase(), c.after);
    EXPECT_EQ(handler->currentRewardIndex, c.index);
    EXPECT_FALSE(handler->skipButton->gameObject->activeSelf());
    EXPECT_FALSE(handler->CurrentVideoPlayer->activeSelf());
    // The video was stopped, so its end never calls in a second advance.
    Wait(CUTSCENE);
    // A late end of the video would have moved the index on by now, from -1 to 0 for the ten-pull.
    EXPECT_EQ(handler->currentRewardIndex, c.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, RevealSkip,
                         ::testing::Values(SkipCase{"TenPullToSummary", 10, 0.3f, Phase::Summary, -1},
                                           SkipCase{"SinglePullToItsCard", 1, 0.3f, Phase::Cards, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The skip follows the first card with no wait, when a tap would still be ignored: the cooldown
// holds back taps but must not hold back the skip.
TEST_F(Reveal, SkipRightAfterAnAdvanceStillShowsTheSummary) {
    handler->PlayGachaAnimation(TenPull(0));
    Wait(CUTSCENE);
    ASSERT_EQ(handler->currentRewardIndex, 0);
    handler->SkipButtonPressed();
    EXPECT_TRUE(handler->IsShowingRewardsSummary());
    EXPECT_FALSE(handler->skipButton->gameObject->activeSelf());
    Tap();  // the summary's own cooldown still holds the next tap
    EXPECT_EQ(handler->phase(), Phase::Summary);
}

// A skip at any moment of a pull, the pull started at any moment after the last reveal returned: the
// reveal ends on the summary or the card, and taps take it back to the banner page.
class RevealSkipAnyMoment : public RevealFixture, public ::testing::WithParamInterface<std::tuple<int, float, float>> {};

TEST_P(RevealSkipAnyMoment, EndsOnTheSummaryOrTheCardAndReturns) {
    const auto [rewards, sinceLastReveal, skipAt] = GetParam();
    // A whole reveal runs first, so the second one starts while whatever the first left running
    // may still be at work, 0.05 to 0.7 s after its return.
    handler->PlayGachaAnimation({MakeLightcone("Before", 3)});
    Wait(CUTSCENE + PAST_COOLDOWN);
    Tap();
    ASSERT_EQ(handler->phase(), Phase::Idle);

    Wait(sinceLastReveal);
    handler->PlayGachaAnimation(rewards == 10 ? TenPull(1) : std::vector<std::shared_ptr<Item>>{MakeCharacter("Kafka", 4)});
    Wait(skipAt);
    ASSERT_TRUE(handler->skipButton->gameObject->activeInHierarchy());
    // Presses the button itself instead of calling the handler, so the button's wiring is tested
    // too; the check above makes sure that it can be seen.
    handler->skipButton->Press();
    runtime.Tick(DT);
    // A ten-pull must be on its summary whenever the skip came. A single pull skipped on its card
    // may already be back at Idle, and otherwise shows that card.
    if (rewards == 10) {
        EXPECT_EQ(handler->phase(), Phase::Summary);
    } else if (handler->phase() != Phase::Idle) {
        EXPECT_EQ(handler->currentRewardIndex, 0);
        EXPECT_EQ(ui->rewardName->text, "Kafka");
    }
    // Three taps at most, so a reveal that never returns fails on the phase check below instead of
    // looping for ever.
    for (int tap = 0; tap < 3 && handler->phase() != Phase::Idle; ++tap) {
        Wait(PAST_COOLDOWN);
        EXPECT_TRUE(ui->gameObject->activeSelf());
        if (handler->phase() == Phase::Summary) {
            EXPECT_LT(ui->blackCover->color.a, 0.01f) << "the summary is covered";
        }
        Tap();
    }
    EXPECT_EQ(handler->phase(), Phase::Idle);
    EXPECT_TRUE(BannerHandler::Instance->bannerCanvasGroup->interactable);
}

// Skips at the cut-scene's start, in its middle, on the first card within its cooldown and after it.
INSTANTIATE_TEST_SUITE_P(Moments, RevealSkipAnyMoment,
                         ::testing::Combine(::testing::Values(1, 10), ::testing::Values(0.05f, 0.3f, 0.7f),
                                            ::testing::Values(0.05f, 0.4f, CUTSCENE + 0.1f, CUTSCENE + PAST_COOLDOWN)),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so the seconds become whole milliseconds, as in
                             // Pull10_After300ms_Skip50ms.
                             const int ms = static_cast<int>(std::get<1>(p.param) * 1000);
                             const int skip = static_cast<int>(std::get<2>(p.param) * 1000);
                             return "Pull" + std::to_string(std::get<0>(p.param)) + "_After" + std::to_string(ms) + "ms_Skip" +
                                    std::to_string(skip) + "ms";
                         });

// The skip comes at 0.2 s, before the music is due, and the two seconds after it pass the time at
// which it would have started.
TEST_F(Reveal, SkipBeforeTheDelayedMusicStartCancelsIt) {
    handler->PlayGachaAnimation(TenPull(1));
    Wait(0.2f);
    EXPECT_TRUE(handler->animationMusicPending());
    handler->SkipButtonPressed();
    Wait(2);
    EXPECT_FALSE(EverStarted("GachaRoll"));
    EXPECT_FALSE(EverStarted("gachaTheme"));
}

// Silent at 0.3 s and playing at 0.5 s, the two waits bracket the music's start. The last wait
// runs past the end of the video, where the theme takes over.
TEST_F(Reveal, WithoutASkipTheCutSceneMusicStartsAfterItsDelayAndTheWarpThemeAfterTheVideo) {
    handler->PlayGachaAnimation(TenPull(0));
    Wait(0.3f);
    EXPECT_FALSE(EverStarted("GachaRoll"));
    Wait(0.2f);
    EXPECT_TRUE(MusicPlays("GachaRoll"));
    EXPECT_FALSE(EverStarted("gachaTheme"));
    Wait(CUTSCENE);
    EXPECT_TRUE(MusicPlays("gachaTheme"));
}

TEST_F(Reveal, ALightConeCardHidesTheElementIconOfTheCardBefore) {
    handler->PlayGachaAnimation({MakeCharacter("Seele", 5), MakeLightcone("Night", 4)});
    // Only ten-pulls and single pulls exist; walk the two cards of this list by hand.
    Wait(CUTSCENE);
    EXPECT_TRUE(ui->elementalImage->gameObject->activeSelf());
    ui->ShowSingleReward(*handler->currentRewards[1]);
    EXPECT_FALSE(ui->elementalImage->gameObject->activeSelf());
    EXPECT_TRUE(ui->lightconeSingleRewardUI->activeSelf());
    // The light cone has its own part of the screen, so the shared picture is blanked or the
    // character before would still show. Its side is 200 here, against 350 for a character.
    EXPECT_EQ(ui->rewardSprite->sprite, ui->EmptySprite);
    EXPECT_EQ(ui->rewardSpriteRect->sizeDelta.x, 200);
    EXPECT_EQ(ui->rewardSpriteRect->sizeDelta.y, 200);
}

struct AnnouncementCase {
    const char* name;
    std::shared_ptr<Item> reward;
    bool announced;
    // The side of the reward picture: 350 for characters, 200 for everything else.
    float side;
};

class RevealAnnouncement : public RevealFixture, public ::testing::WithParamInterface<AnnouncementCase> {};

// An announced reward holds its card animation back, at 0, until the indicator has gone; the
// others animate at once. After 1.1 s both kinds have animated exactly once, so the indicator's
// end must not replay a card already shown.
TEST_P(RevealAnnouncement, FiveStarsOfTheAnnouncedKindsWaitForTheIndicator) {
    const AnnouncementCase& c = GetParam();
    // No pull is running here to open the reward screen, so the test does it.
    ui->gameObject->SetActive(true);
    ui->ShowSingleReward(*c.reward);
    EXPECT_EQ(ui->fiveStarIndicator->IsShowing(), c.announced);
    EXPECT_EQ(ui->cardAnimations, c.announced ? 0 : 1);
    EXPECT_EQ(ui->rewardSpriteRect->sizeDelta.x, c.side);
    Wait(1.1f);
    EXPECT_FALSE(ui->fiveStarIndicator->IsShowing());
    EXPECT_EQ(ui->cardAnimations, 1);
}

// These rewards are built when the suite is registered, before any fixture exists, so the
// fixture's makers have to be static.
INSTANTIATE_TEST_SUITE_P(
    Cases, RevealAnnouncement,
    ::testing::Values(AnnouncementCase{"FiveStarCharacter", RevealFixture::MakeCharacter("Blade", 5), true, 350},
                      AnnouncementCase{"FiveStarLightcone", RevealFixture::MakeLightcone("Sword", 5), true, 200},
                      AnnouncementCase{"FiveStarGoldenTrash", RevealFixture::MakeItem("Legend", 5, ItemType::GoldenTrash), true, 200},
                      AnnouncementCase{"FourStarCharacter", RevealFixture::MakeCharacter("Asta", 4), false, 350},
                      AnnouncementCase{"ThreeStarItem", RevealFixture::MakeItem("Trash", 3, ItemType::Item), false, 200}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Reveal, SummaryCardsGlowOnlyForFiveStars) {
    handler->PlayGachaAnimation(TenPull(2));
    Wait(0.3f);
    handler->SkipButtonPressed();
    runtime.Tick(DT);
    ASSERT_EQ(ui->RewardHolder->childCount(), 10);
    for (int i = 0; i < 10; ++i) {
        auto* card = ui->RewardHolder->GetChild(i)->GetComponent<RewardCard>();
        // Only the first two of the ten cards may glow, matching the 2 given to TenPull.
        EXPECT_EQ(card->Glow->gameObject->activeSelf(), i < 2) << i;
    }
}

// No pull and no cut-scene here, and the tap counts at once, with no cooldown to wait out.
TEST_F(Reveal, AShopRewardOnlyShowsTheCardAndTheNextTapHidesIt) {
    handler->ShowSingleReward(*MakeCharacter("Herta", 4));
    EXPECT_TRUE(ui->gameObject->activeSelf());
    EXPECT_EQ(ui->rewardName->text, "Herta");
    Tap();
    Wait(0.3f);
    EXPECT_FALSE(ui->gameObject->activeSelf());
    EXPECT_EQ(handler->phase(), Phase::Idle);
}

TEST_F(Reveal, ARarityAboveFivePlaysNoCutScene) {
    testsupport::LogCapture log;
    handler->PlayGachaAnimation({MakeCharacter("Odd", 6)});
    EXPECT_TRUE(log.Contains("Invalid rarity: 6"));
    // No video belongs to rarity 6, so none is chosen and the pointer stays null.
    EXPECT_EQ(handler->CurrentVideoPlayer, nullptr);
}

// Adds an offscreen screen for the test that needs a cut-scene's render target to be valid.
class RevealOnScreen : public RevealFixture {
protected:
    testsupport::HeadlessScreen screen{270, 480};
};

// A cut-scene's full-screen target is made at its first play, not with the scene, and shows on its picture;
// the rarities not played make none.
TEST_F(RevealOnScreen, ACutSceneMakesItsPictureAtItsFirstPlay) {
    ASSERT_TRUE(screen.ok());
    engine::VideoPlayer* const videos[] = {handler->ThreeStarVideo, handler->FourstarVideo, handler->FivestarVideo};
    for (engine::VideoPlayer* video : videos) EXPECT_EQ(video->targetTexture, nullptr) << video->clip;
    // The second round plays the same rarity again, to show that the picture still has a valid
    // target once one has been made.
    for (int play = 0; play < 2; ++play) {
        handler->PlayGachaAnimation({MakeCharacter("Kafka", 4)});
        engine::VideoPlayer* four = handler->FourstarVideo;
        ASSERT_TRUE(four->targetTexture && four->targetTexture->valid());
        const auto* picture = four->GetComponent<engine::RawImage>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->texture, four->targetTexture->GetTexture());
        EXPECT_FLOAT_EQ(picture->color.r, 1);
        EXPECT_EQ(handler->ThreeStarVideo->targetTexture, nullptr);
        EXPECT_EQ(handler->FivestarVideo->targetTexture, nullptr);
        Wait(CUTSCENE);
        // Falls within the card's cooldown and is ignored; the tap after the wait is the one that
        // returns, and the last wait lets the screen close before the next play.
        Tap();
        Wait(PAST_COOLDOWN);
        Tap();
        Wait(0.3f);
    }
}
