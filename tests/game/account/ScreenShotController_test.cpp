/*
 * Checks how a screenshot is taken and shared, and how the game's name becomes a hashtag. One
 * fixture template serves two cases: with a headless screen the capture yields a picture that is
 * shared, and without one it delivers nothing. Both tests start TakePictureAndShare, run three
 * frames for the capture to finish and then look at the overlay objects and the outbox directory.
 */
#include "game/account/ScreenShotController.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/os/Analytics.h"
#include "game/account/PictureHolder.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

using QuillFramework::Social::PictureHolder;
using QuillFramework::Social::ScreenShotController;

namespace {
struct NameCase {
    const char* name;
    const char* hashtag;
};
class NormalizeGameNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NormalizeGameNameTest, RemovesSpacesAndLowers) {
    EXPECT_EQ(ScreenShotController::NormalizeGameName(GetParam().name), GetParam().hashtag);
}
// Spaces go wherever they stand, so " a  B " with outer and inner ones becomes "ab", and an empty
// name stays empty.
INSTANTIATE_TEST_SUITE_P(Names, NormalizeGameNameTest,
                         ::testing::Values(NameCase{"Zippy Twirler", "zippytwirler"}, NameCase{"ZIPPY", "zippy"},
                                           NameCase{" a  B ", "ab"}, NameCase{"", ""}));

// The controller with a preview card, a name text and a share button, on a bare runtime; with a screen
// to capture or without one.
struct ScreenHolder {
    explicit ScreenHolder(bool withScreen) {
        if (withScreen) screen.emplace(270, 480);
    }
    // Empty when the fixture was asked for no screen, which is what makes the capture fail.
    std::optional<testsupport::HeadlessScreen> screen;
};

// The screen comes up before the runtime, as the app starts.
template <bool WITH_SCREEN>
class ControllerFixture : public ::testing::Test, protected ScreenHolder {
protected:
    // A base class is built before the members and destroyed after them; holding the screen in
    // ScreenHolder is what puts it ahead of runtime and lets it outlive it.
    ControllerFixture() : ScreenHolder(WITH_SCREEN) {}
    void SetUp() override {
        engine::Analytics::writeFile = false;
        engine::GameObject* root = engine::CreateGameObject("Overlay");
        controller = root->AddComponent<ScreenShotController>();
        holder = engine::CreateGameObject("PictureHolder", root)->AddComponent<PictureHolder>();
        controller->pictureHolder = holder;
        controller->gameNameUI = engine::CreateGameObject("GameName", root);
        controller->shareButton = engine::CreateGameObject("ShareButton", root);
        // One frame with all fields assigned, so the components have started before a test uses
        // them.
        runtime.Tick(DT);
    }
    // Unloads the objects while runtime still exists, since the members are destroyed only after
    // this.
    void TearDown() override { engine::SceneManager::UnloadAll(); }
    static constexpr float DT = 1.0f / 60;

    testsupport::TempDataDir dir;
    engine::Runtime runtime;
    ScreenShotController* controller = nullptr;
    PictureHolder* holder = nullptr;
};
using ScreenShotWithoutScreen = ControllerFixture<false>;
using ScreenShotOnScreen = ControllerFixture<true>;
}  // namespace

TEST_F(ScreenShotWithoutScreen, AFailedCaptureGivesBackTheShareButtonAndSharesNothing) {
    // No screen: the capture delivers no picture.
    engine::Analytics::Recorder events;
    controller->TakePictureAndShare();
    // For the length of the capture the game's name is shown and the share button hidden; both
    // must be turned back even when no picture comes.
    EXPECT_TRUE(controller->gameNameUI->activeSelf());
    EXPECT_FALSE(controller->shareButton->activeSelf());
    for (int i = 0; i < 3; ++i) runtime.Tick(DT);
    // A capture that yields no picture is counted as delivered too, so this shows that the
    // callback ran and the checks below are not merely early.
    EXPECT_EQ(controller->capturesDelivered(), 1);
    EXPECT_FALSE(controller->gameNameUI->activeSelf());
    EXPECT_TRUE(controller->shareButton->activeSelf());
    EXPECT_FALSE(holder->gameObject->activeSelf());
    EXPECT_FALSE(engine::Files::Exists(dir.File("outbox")));
    // The event is counted for the attempt, whether or not a picture resulted.
    EXPECT_EQ(events.Count("gacha_screenshot_taken"), 1);
}

TEST_F(ScreenShotOnScreen, PictureAndShareSendsThePictureOfItsOwnCapture) {
    ASSERT_TRUE(screen->ok());
    // Its size of 2 by 2 tells it apart from the new capture: the shared file must measure 270 by
    // 480, so sending the older picture would fail the checks.
    holder->picture = engine::ReadableTexture(2, 2, engine::Color::White());  // an older picture
    controller->TakePictureAndShare();
    for (int i = 0; i < 3; ++i) runtime.Tick(DT);
    const auto shared = engine::ReadableTexture::LoadPNG(dir.File("outbox/share-0001.png"));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width(), 270);
    EXPECT_EQ(shared->height(), 480);
    EXPECT_EQ(engine::Files::ReadText(dir.File("outbox/share-0001.txt")), "Come and play this game with me\n\n#quillfen #zippytwirler");
    EXPECT_TRUE(holder->gameObject->activeSelf());
}
