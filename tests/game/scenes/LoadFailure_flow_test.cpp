/*
 * Runs the app against a content pack with one bad reference and checks both how the failure is
 * shown and that the app keeps running. The fixture points the process-wide content path at its
 * altered copy before each test body builds an app, and puts the old path back afterwards. One
 * test reads the overlay's texts in the live scene; the other drives a whole headless run from a
 * script and judges it by its exit code, screenshot and log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/render/ReadableTexture.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/App.h"
#include "game/warp/ui/LoadingScene.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/TempDataDir.h"

namespace {
// The shipped pack copied into the data folder, with one banner naming a character that does not exist.
class BrokenPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const std::string root = dir.File("content");
        fs::copy(shipped, root, fs::copy_options::recursive);
        const std::string banners = engine::Files::Join(root, "catalogue/banners.json");
        auto json = nlohmann::ordered_json::parse(*engine::Files::ReadText(banners));
        json["assets"][0]["rateUpFiveStar"] = "NoSuchCharacter";
        ASSERT_TRUE(engine::Files::WriteAtomic(banners, json.dump(2)));
        engine::Files::SetContentPath(root);
    }
    // The content path outlives the fixture, so without this later tests in the process would load
    // the broken pack.
    void TearDown() override { engine::Files::SetContentPath(shipped); }

    testsupport::TempDataDir dir;
    // Initialised when the fixture is constructed, before SetUp changes the content path, so it
    // still holds the path to copy from and to restore.
    const std::string shipped = engine::Files::ContentPath();
};
}  // namespace

TEST_F(BrokenPackTest, TheLoadingScreenNamesTheFileTheRecordAndTheLogAndStopsLoading) {
    MainRoadDriver app;
    app.Wait(3);
    LoadingScene* overlay = LoadingScene::instance.Get();
    ASSERT_NE(overlay, nullptr);
    engine::Text* failure = overlay->loadFailureText;
    ASSERT_TRUE(failure->gameObject->activeInHierarchy());
    for (const char* part : {"The content could not be loaded: ", "banners.json", "\"1.0_stellar_warp\"", "NoSuchCharacter",
                             "player.log"})
        EXPECT_NE(failure->text.find(part), std::string::npos) << part << " in: " << failure->text;
    EXPECT_NE(failure->text.find(dir.path()), std::string::npos) << "where the log is";
    EXPECT_LE(failure->preferredHeight(), engine::RectTransform::Of(failure->gameObject)->rect().height) << "the text leaves its box";
    EXPECT_EQ(overlay->loadingText->text, "");
}

TEST_F(BrokenPackTest, TheAppStillAnswersAndQuits) {
    const std::string shot = dir.File("failed.png");
    const std::string script = dir.File("run.txt");
    // The tap comes after the screenshot and before the quit, so the run also has to take input
    // while the failure is on screen.
    ASSERT_TRUE(engine::Files::WriteAtomic(script, "frames 120\nscreenshot " + shot + "\ntap 270 480\nquit\n"));
    App app({.headless = true, .dataDir = dir.path(), .scriptPath = script});
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(engine::ReadableTexture::LoadPNG(shot));
    const auto log = engine::Files::ReadText(dir.File("player.log"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("Failed to load banners"), std::string::npos);
    EXPECT_NE(log->find("Quit after"), std::string::npos);
}
