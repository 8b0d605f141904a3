#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "game/core/CloudSaveHandler.h"
#include "game/profile/MihomoManager.h"
#include "game/shop/CreditAPIHandler.h"
#include "game/shop/CreditManager.h"
#include "game/shop/StellarJadeConverter.h"
#include "game/tailor/TailorAPIHandler.h"
#include "tests/fakes/FakeChatProxy.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/fakes/FakeProfileService.h"
#include "tests/fakes/FakeTailorRoutes.h"
#include "tests/game/account/AccountTestBed.h"

using fakes::FakeReply;

namespace {

class QuitDuringRequest;

enum class Service { Profile, Credit, Storage, Auth };

// One kind of request the player can leave waiting: the service that takes it and never answers, and the
// way there.
struct WaitingRequest {
    const char* name;
    Service service;
    const char* method;
    const char* path;
    std::function<void(QuitDuringRequest&)> reach;
};

// The real main scene with every service on a loopback fake.
class QuitDuringRequest : public AccountTestBed, public ::testing::WithParamInterface<WaitingRequest> {
public:
    using AccountTestBed::EMAIL;
    using AccountTestBed::PASSWORD;
    using AccountTestBed::StartApp;

    void SetUp() override {
        AccountTestBed::SetUp();
        ASSERT_TRUE(profile.Start());
        ASSERT_TRUE(credit.Start());
        credit.SetPrice(StellarJadeConverter::conversionProductID, 1);
        engine::Settings::SetString(MihomoManager::PROFILE_ADDRESS_KEY, profile.BaseUrl());
        engine::ServiceSettings::Set(engine::ServiceSettings::CREDIT_URL, credit.BaseUrl());
        auth.AddUser(EMAIL, PASSWORD);
    }
    fakes::FakeService& Fake(Service service) {
        switch (service) {
            case Service::Profile: return profile;
            case Service::Credit: return credit;
            case Service::Storage: return storage;
            case Service::Auth: break;
        }
        return auth;
    }
    // Ticks until the fake holds a request on the path (the app is waiting on it).
    bool Asked(Service service, const std::string& path) {
        auto asked = [&] {
            for (const auto& r : Fake(service).Requests())
                if (r.path == path) return true;
            return false;
        };
        return app->WaitFor(asked, 15);
    }

    void StartSignedIn() {
        StartApp();
        SignInThroughThePanel();
    }
    void Field(const std::string& name, const std::string& text) { Type(name, text); }
    void Tap(const std::string& name) { ASSERT_TRUE(app->Tap(name)) << name; }
    MainRoadDriver& App() { return *app; }
    void Create() { app = std::make_unique<MainRoadDriver>(); }

    fakes::FakeProfileService profile;
    fakes::FakeCreditService credit{[this](const std::string& token) { return auth.UserOfAccessToken(token); }};
    fakes::FakeTailorRoutes tailor{credit};
};

const WaitingRequest CASES[] = {
    {"ProfileLookUp", Service::Profile, "GET", "/api/uid/800123456",
     [](QuitDuringRequest& t) {
         t.StartApp();
         t.Tap("OpenProfile");
         t.Field("UIDInput", "800123456");
         t.Tap("EnterUID");
     }},
    {"CoinRateAtStartUp", Service::Credit, "GET", CreditAPIHandler::RATE_PATH, [](QuitDuringRequest& t) { t.StartApp(); }},
    // The conversion's task belongs to no object and waits on the long-lived coin manager's purchase.
    {"CoinsToJade", Service::Credit, "POST", CreditAPIHandler::BUY_PATH,
     [](QuitDuringRequest& t) {
         t.StartSignedIn();
         t.Tap("OpenShop");
         t.App().Wait(0.3f);
         t.Tap("OpenJadeConverter");
         t.Field("ConverterCoins", "3");
         t.App().WaitFor([] { return CreditManager::Instance && CreditManager::Instance->CreditToJadeRatio() > 0; }, 10);
         t.Tap("ConvertCoins");
     }},
    {"TailorShopOrders", Service::Credit, "GET", TailorAPIHandler::PUBLIC_ORDERS_PATH,
     [](QuitDuringRequest& t) {
         t.StartSignedIn();
         t.Tap("OpenShop");
         t.App().Wait(0.3f);
         t.Tap("OpenTailor");
     }},
    {"CloudSaveRead", Service::Storage, "POST", "/v1/storage/load",
     [](QuitDuringRequest& t) {
         t.StartSignedIn();
         t.Tap("AccountButton");
         t.Tap("CloudSave");
     }},
    {"ChatAnswer", Service::Credit, "POST", fakes::FakeChatProxy::PATH,
     [](QuitDuringRequest& t) {
         t.StartSignedIn();
         t.Tap("AccountButton");
         t.Tap("OpenChat");
         t.Tap("QuizMaster");
         t.Field("ChatInput", "Ask me something");
         t.Tap("SendChatButton");
     }},
    {"SignIn", Service::Auth, "POST", "/auth/v1/token",
     [](QuitDuringRequest& t) {
         t.StartApp();
         t.Tap("AccountButton");
         t.Tap("UserSignIn");
         t.Field("EmailInput", QuitDuringRequest::EMAIL);
         t.Field("PasswordInput", QuitDuringRequest::PASSWORD);
         t.Tap("SignInEmail");
     }},
    // Before the auth set-up has ended, so the app is not even past its start.
    {"AuthProbeAtStartUp", Service::Auth, "GET", "/auth/v1/settings", [](QuitDuringRequest& t) { t.Create(); }},
};

}  // namespace

// The player quits while the request waits: the quit reaches every component and the app goes down
// cleanly (under the sanitizers, nothing touches a freed object), having saved the record once more.
TEST_P(QuitDuringRequest, TheAppGoesDownCleanly) {
    const WaitingRequest& c = GetParam();
    Fake(c.service).On(c.method, c.path, FakeReply::NoAnswer());
    c.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Asked(c.service, c.path)) << "the request was never sent";
    ASSERT_GT(engine::HttpClient::Shared().ActiveCount(), 0u) << "the request is not waiting";
    engine::Files::Remove(dir.File("gamedata.json"));

    app->runtime.RequestQuit();
    app->Tick();
    app.reset();

    EXPECT_TRUE(engine::Files::Exists(dir.File("gamedata.json"))) << "the quit saves";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Exception"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, QuitDuringRequest, ::testing::ValuesIn(CASES),
                         [](const auto& p) { return std::string(p.param.name); });
