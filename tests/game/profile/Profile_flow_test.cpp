/*
 * Plays two journeys through the running app by tapping named buttons, as a player would. The
 * first goes from a UID search to a character card, swaps the art for the player's own dressed
 * doll and shares the picture. The second takes a screenshot on the warp screen, previews it and
 * shares it. Shares end up as numbered text and picture files in the data directory's outbox,
 * where the tests read them back.
 */
#include <gtest/gtest.h>

#include "engine/os/ShareSheet.h"
#include "game/account/PictureHolder.h"
#include "game/account/ScreenShotController.h"
#include "game/catalogue/Character.h"
#include "game/core/GameData.h"
#include "game/core/ObtainedItem.h"
#include "game/profile/ui/CharacterClotheShowcase.h"
#include "game/profile/ui/MihomoShare.h"
#include "game/warp/collection/CharacterHandler.h"
#include "tests/game/profile/ProfileScreenDriver.h"

using fakes::FakeReply;
using QuillFramework::Social::ScreenShotController;

namespace {
// Looks the showcase up anew on each call, so no pointer is held from one step to the next.
CharacterClotheShowcase* Showcase() { return engine::SceneManager::FindObjectOfType<CharacterClotheShowcase>(); }
}  // namespace

// A player looks a profile up, opens a character they own, sees it in their saved outfit and shares it.
TEST_F(ProfileScreenTest, FromAUidToASharedShowcase) {
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    // Seele becomes an owned character with a saved head item while Stelle stays unowned, so the
    // two buttons cover both answers of the view toggle.
    Record().AddItemObtained(ObtainedItem("Seele", ItemType::Character));
    Record().GetCharacterEquippedClothing("Seele")->clotheIDs.push_back("com.quillfen.loopline.costume.head.items_52");

    OpenProfile();
    Search("800333444");
    ASSERT_EQ(ActiveButtons(), 2);
    TapOn(Button(1));
    EXPECT_EQ(Card().currentCharacter->itemID, "Stelle");
    // Not owned: the toggle explains instead of switching.
    ASSERT_TRUE(app->Tap("SwitchView"));
    EXPECT_TRUE(PopupShows(CharacterClotheShowcase::NOT_OBTAINED_TEXT));
    // A refused toggle has to leave the view as it was, with the art still showing.
    EXPECT_TRUE(Showcase()->isShowingSplashArt);
    ClosePopup();

    TapOn(Button(0));
    app->Tick();
    EXPECT_EQ(Card().currentCharacter->itemID, "Seele");
    EXPECT_TRUE(Showcase()->isShowingSplashArt);
    ASSERT_TRUE(app->Tap("SwitchView"));
    EXPECT_FALSE(Showcase()->isShowingSplashArt);
    EXPECT_TRUE(Showcase()->characterWithClothes->activeSelf());
    // The doll switched to Seele in her saved outfit, and the showcase shows its layers.
    CharacterHandler* doll = CharacterHandler::Instance;
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->currentCharacter->itemID, "Seele");
    // Both lists must hold their layers in the same order, and the showcase at least as many as
    // the doll, because the loop runs over the doll's count and indexes both.
    const auto from = doll->Layers();
    const auto to = Showcase()->Layers();
    for (std::size_t i = 0; i < from.size(); ++i) EXPECT_EQ(to[i]->sprite, from[i]->sprite) << i;
    // Names the head outright, since matching lists alone don't say which layer holds it.
    EXPECT_EQ(Showcase()->head->sprite, doll->head->sprite);
    EXPECT_NE(doll->GetEquippedClotheOfType(ClotheType::Head), nullptr);
    EXPECT_EQ(doll->GetEquippedClotheOfType(ClotheType::Head)->itemID, "com.quillfen.loopline.costume.head.items_52");

    // Another player's character the player lacks takes the showcase back to the art.
    TapOn(Button(1));
    EXPECT_TRUE(Showcase()->isShowingSplashArt);
    EXPECT_TRUE(Showcase()->characterSplashArt->activeSelf());
    TapOn(Button(0));
    ASSERT_TRUE(app->Tap("SwitchView"));
    // The share below starts from the outfit view, so the test stops here if the switch back
    // failed.
    ASSERT_FALSE(Showcase()->isShowingSplashArt);

    // Share: the bar's buttons go while the icon shows for the capture, then come back.
    auto* share = engine::SceneManager::FindObjectOfType<MihomoShare>();
    // No time passes between this tap and the checks after it, so they see the state prepared for
    // the capture. The wait further down lets the capture finish and the buttons return.
    ASSERT_TRUE(app->Tap("ShareProfile"));
    EXPECT_FALSE(share->shareButton->gameObject->activeSelf());
    EXPECT_FALSE(share->exitButton->gameObject->activeSelf());
    EXPECT_TRUE(share->gameShareIcon->activeSelf());
    app->Wait(0.1f);
    EXPECT_TRUE(share->shareButton->gameObject->activeSelf());
    EXPECT_TRUE(share->exitButton->gameObject->activeSelf());
    EXPECT_FALSE(share->gameShareIcon->activeSelf());
    EXPECT_EQ(engine::Files::ReadText(dir.File("outbox/share-0001.txt")), "Come at check out this game with me!\n#quillfen #ZippyTwirler");
    const auto picture = engine::ReadableTexture::LoadPNG(dir.File("outbox/share-0001.png"));
    ASSERT_TRUE(picture);
    // An empty or cropped capture could still load as a PNG, hence the check of its size.
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Shared " + dir.File("outbox/share-0001.png")));

    ASSERT_TRUE(app->Tap("ExitProfile"));
    // activeInHierarchy also turns false when a parent is hidden, which activeSelf would not show.
    EXPECT_FALSE(Manager().gameObject->activeInHierarchy());
}

// The warp screen's screenshot: a preview card, then a share with the app's hashtag.
TEST_F(ProfileScreenTest, AWarpScreenshotIsPreviewedThenSharedWithTheInvitation) {
    ScreenShotController* controller = ScreenShotController::instance;
    ASSERT_NE(controller, nullptr);
    // Pinned as a literal here, because the outbox check below compares the shared file with
    // ShareText() itself.
    EXPECT_EQ(controller->ShareText(), "Come and play this game with me\n\n#quillfen #zippytwirler");
    ASSERT_TRUE(app->Tap("TakeScreenshot"));
    // Gives the capture a frame before the preview is examined.
    app->Tick();
    EXPECT_TRUE(controller->pictureHolder->gameObject->activeSelf());
    EXPECT_FALSE(controller->gameNameUI->activeSelf());
    EXPECT_TRUE(controller->shareButton->activeSelf());
    EXPECT_FALSE(controller->pictureHolder->GetTexture2D().empty());
    ASSERT_TRUE(app->Tap("ShareScreenshot"));
    // Numbering starts at 0001 again, as this test has an outbox of its own.
    EXPECT_EQ(engine::Files::ReadText(dir.File("outbox/share-0001.txt")), controller->ShareText());
    // Sharing leaves the preview's cancel button within reach; cancelling then takes the card
    // away.
    ASSERT_TRUE(app->Tap("CancelScreenshot"));
    EXPECT_FALSE(controller->pictureHolder->gameObject->activeSelf());
}
