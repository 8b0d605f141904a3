#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/ServiceSettings.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/os/GalleryPicker.h"
#include "engine/ui/Text.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/tailor/TailorShopHandler.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/fakes/FakeTailorRoutes.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/game/scenes/MainSceneQueries.h"
#include "tests/support/TextAudit.h"

using mainscene::Shown;
using mainscene::TextOf;

// The real main scene on the auth, storage and credit fakes, with the tailor's routes on the credit fake,
// on a small headless screen (the reference pictures are textures).
class TailorTestBed : public AccountTestBed {
public:
    static TailorShopHandler* Tailor() { return engine::SceneManager::FindObjectOfType<TailorShopHandler>(true); }

protected:
    static constexpr const char* SUNFLOWER = "order_sunflower";
    static constexpr const char* PAPER_CROWN = "order_papercrown";
    static constexpr const char* GALAXY = "order_galaxy";
    static constexpr const char* SUNFLOWER_BODY = "com.quillfen.loopline.costume.custom.body.order_1";

    void SetUp() override {
        AccountTestBed::SetUp();
        ASSERT_TRUE(screen.ok());
        ASSERT_TRUE(credit.Start());
        engine::ServiceSettings::Set(engine::ServiceSettings::CREDIT_URL, credit.BaseUrl());
        // Time-outs run on the ticked clock, as everything else in these runs does.
        engine::HttpClient::Shared().SetClock([] { return engine::Time::unscaledTime; });
    }
    void TearDown() override {
        engine::HttpClient::Shared().SetClock(nullptr);
        engine::GalleryPicker::ClearScript();
        AccountTestBed::TearDown();
    }

    // The app started and a player signed in through the account panel.
    void StartSignedIn() {
        auth.AddUser(EMAIL, PASSWORD);
        StartApp();
        SignInThroughThePanel();
    }
    std::string UserId() { return auth.UserOfAccessToken(Manager()->GetAccessToken().value_or("")).value_or(""); }
    static bool PopupSays(const std::string& fragment) {
        return UIPopup::Instance && UIPopup::Instance->IsShown() && UIPopup::Instance->confirmText->text.find(fragment) != std::string::npos;
    }
    // The shared popup's message stays inside its box.
    static bool PopupFits() {
        for (const std::string& fault : testsupport::TextAudit::OutOfTheirBox())
            if (fault.find("UIPopup") != std::string::npos) {
                ADD_FAILURE() << fault;
                return false;
            }
        return true;
    }
    static bool Idle() { return !IAPLoadingOverlay::Instance || IAPLoadingOverlay::Instance->showCount() == 0; }

    // From the banner page through the shop's Tailor button, until the shop face is up and the busy overlay gone.
    void OpenTailorShop() {
        ASSERT_TRUE(app->Tap("OpenShop"));
        // Signed in, the shop reads the balance behind the busy overlay first.
        ASSERT_TRUE(app->WaitFor(Idle, 10));
        ASSERT_TRUE(app->Tap("OpenTailor"));
        ASSERT_TRUE(app->WaitFor([] { return Shown("TailorShopFace") && Idle(); }, 15));
        app->Wait(0.1f);
    }
    void OpenTailorForm() {
        OpenTailorShop();
        ASSERT_TRUE(app->Tap("OpenTailorForm"));
        ASSERT_TRUE(app->WaitFor([] { return Shown("TailorFormFace"); }, 5));
    }
    // A picture of that size in the data folder, named for the gallery's next pick.
    std::string PictureToPick(int w, int h) {
        const std::string path = dir.File("pick-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        engine::ReadableTexture picture(w, h, engine::Color(0.9f, 0.5f, 0.2f, 1));
        for (int x = 0; x < w; ++x) picture.SetPixel(x, h / 2, {40, 40, 160, 255});
        EXPECT_TRUE(picture.SavePNG(path));
        engine::GalleryPicker::ScriptNextPick(path);
        return path;
    }
    fakes::FakeTailorRoutes::FinishedOrder Finished(const char* packId, int totalSold, const char* completionDate, int price,
                                                     std::vector<std::string> pieces) {
        return {"Player of " + std::string(packId), std::string("order-of-") + packId, packId, "2026-10-01T10:00:00Z", totalSold,
                completionDate, price, std::move(pieces)};
    }

    testsupport::HeadlessScreen screen{270, 480};
    fakes::FakeCreditService credit{[this](const std::string& token) { return auth.UserOfAccessToken(token); }};
    fakes::FakeTailorRoutes tailor{credit};
};
