/*
 * Compares rendered screens of the tailor panel with stored pictures, once for the order form and
 * once for the shop. Each test starts signed in, puts the fakes and the local save into a known
 * state, walks through the panel by taps and waits for the state it needs before the screen is
 * read.
 */
#include <gtest/gtest.h>

#include "game/core/DataPersistenceManager.h"
#include "game/tailor/TailorFormHandler.h"
#include "tests/game/tailor/TailorTestBed.h"
#include "tests/support/GoldenImage.h"

// The two faces of the tailor panel, signed in, as a player sees them.
class TailorGolden : public TailorTestBed {
protected:
    void SetUp() override {
        TailorTestBed::SetUp();
        StartSignedIn();
    }
};

TEST_F(TailorGolden, TheFormWithAPicture) {
    OpenTailorForm();
    // CanSend is awaited before typing, so the picture cannot catch the form while it is still
    // getting ready.
    ASSERT_TRUE(app->WaitFor([] { return engine::SceneManager::FindObjectOfType<TailorFormHandler>()->CanSend(); }, 5));
    // Typed in pieces, as a keyboard sends text.
    Type("TailorMessageInput", "A sunflower dress with a ");
    engine::EventSystem::InjectText("green sash and a straw hat");
    app->Tick();
    // A picture with something to see in it: a sun over a field.
    const std::string path = dir.File("sunflower.png");
    engine::ReadableTexture picture(600, 400, engine::Color(0.45f, 0.7f, 0.95f, 1));
    for (int y = 260; y < 400; ++y)
        for (int x = 0; x < 600; ++x) picture.SetPixel(x, y, {80, 160, 60, 255});
    // The disc has radius 60 around (420, 110), so it ends well before row 260, where the field
    // begins.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            if ((x - 420) * (x - 420) + (y - 110) * (y - 110) < 60 * 60) picture.SetPixel(x, y, {250, 210, 60, 255});
    ASSERT_TRUE(picture.SavePNG(path));
    engine::GalleryPicker::ScriptNextPick(path);
    ASSERT_TRUE(app->Tap("UploadReferenceImage"));
    ASSERT_TRUE(app->WaitFor([] { return engine::SceneManager::FindObjectOfType<TailorFormHandler>()->ValidImage(); }, 5));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "tailor_form_picture", 3, 40));
}

TEST_F(TailorGolden, TheShopWithOrdersInEveryStatus) {
    // One finished costume has a piece, which the player will own, and the other has none, so the
    // picture covers both kinds of entry.
    tailor.AddFinished(Finished(SUNFLOWER, 14, "2026-11-20T18:30:00Z", 120, {SUNFLOWER_BODY}));
    tailor.AddFinished(Finished(GALAXY, 3, "2026-12-12T08:05:00Z", 200, {}));
    // The id comes from the running app's access token, so it is read before the app is reset.
    const std::string user = UserId();
    tailor.AddOrder(user, {"a81f", "pending", "2026-12-20T09:12:00Z", "", ""});
    tailor.AddOrder(user, {"b27c", "in progress", "2026-12-14T16:40:00Z", "", ""});
    tailor.AddOrder(user, {"c930", "finished", "2026-11-02T10:00:00Z", "", ""});
    tailor.AddOrder(user, {"d4e2", "rejected", "2026-10-28T21:05:00Z", "", ""});
    auto* persistence = supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance;
    ASSERT_TRUE(persistence && persistence->gameData);
    persistence->gameData->AddItemObtained(ObtainedItem(SUNFLOWER_BODY, ItemType::Costume));
    // The owned piece has to be in the local save before the app goes away, since the next start
    // gets a new app.
    ASSERT_TRUE(persistence->SaveToLocal());
    // The order check runs once per start of the shop: a start with the stored session.
    app.reset();
    StartApp();
    ASSERT_TRUE(app->WaitFor([] { return PopupSays("unfortunately cancelled"); }, 15));
    ASSERT_TRUE(app->Tap("Confirm"));
    OpenTailorShop();
    // One costume for each finished entry added above; the four orders of the player spawn none.
    ASSERT_EQ(Tailor()->SpawnedCostumes().size(), 2u);
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "tailor_shop_orders", 3, 40));
}
