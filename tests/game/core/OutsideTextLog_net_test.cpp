/*
 * Passes text with a line break and an imitation log prefix through the game's network clients,
 * typed input and file names, then reads player.log back. Each ForgedCase pairs a feed function
 * with the escaped text the log should show. The fixture provides the scene, the fakes and the log
 * file; the feed drives one client until it has dealt with the text, and only then does the shared
 * test look at the log. No line may begin with the forged prefix, whether or not the client logs
 * the text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "auth/SupabaseManager.h"
#include "engine/core/Files.h"
#include "engine/os/GalleryPicker.h"
#include "engine/ui/Button.h"
#include "game/account/ReferralManager.h"
#include "game/core/CloudSaveHandler.h"
#include "game/core/FileDataHandler.h"
#include "game/npc/MemoryBankManager.h"
#include "game/npc/OpenAIApi.h"
#include "game/profile/MihomoAPIHandler.h"
#include "game/scenes/CoinScreens.h"
#include "game/shop/StellarJadeConverter.h"
#include "game/tailor/TailorAPIHandler.h"
#include "tests/fakes/FakeChatProxy.h"
#include "tests/game/shop/CreditTestBed.h"

using fakes::FakeReply;
using supabase::QuillFramework::Scripts::SaveLoadSystem::CloudSaveHandler;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// What a hostile reply, file name or player types to write a line of its own into player.log.
const std::string FORGED = "\n[error] forged";
// Here the backslash and the n are two ordinary characters, where FORGED has a real line break.
// "cape" + FORGED must therefore show up in the log as cape\n[error] forged, all on one line.
const std::string ESCAPED = "\\n[error] forged";
}  // namespace

// Every client that logs outside text, in one scene: the credit manager and its converter, the save
// manager, a signed-in referral manager and the chat's memory bank, over the credit, storage, chat
// and auth fakes, with player.log written to the test's data folder.
class OutsideTextLog : public CreditTestBed {
public:
    // The table's feeds drive the bed from outside it.
    using CreditTestBed::credit;
    using CreditTestBed::manager;
    using AuthTestBed::dir;
    using AuthTestBed::Frames;
    using AuthTestBed::http;
    using AuthTestBed::Run;
    using AuthTestBed::TickUntil;

    // The storage and chat fakes have to be running before anything asks for their base URLs, as
    // BuildMore and the feeds do. The user is added for the referral feed, which signs in for real
    // against the auth fake.
    void SetUp() override {
        CreditTestBed::SetUp();
        ASSERT_TRUE(storage.Start());
        ASSERT_TRUE(chat.Start());
        auth.AddUser("player@example.com", "hunter22");
        credit.SetPrice(StellarJadeConverter::conversionProductID, 1);
        engine::Log::SetFile(dir.File("player.log"));
    }
    // The log file and the chat API's token source are static, so both are reset here; otherwise
    // they would carry over into the next test.
    void TearDown() override {
        engine::Log::SetFile("");
        OpenAI::OpenAIApi::accessTokenSource = nullptr;
        CreditTestBed::TearDown();
    }
    void BuildMore(engine::Scene& scene) override {
        converter = CoinScreens::BuildConverter(scene);
        auto* supabase = scene.CreateGameObject("SupabaseManager")->AddComponent<QuillFramework::Auth::SupabaseManager>();
        supabase->supabaseSettings = {auth.BaseUrl(), fakes::FakeAuthService::ANON_KEY};
        supabase->httpClient = &http;
        // The clock captures the fixture, which therefore has to outlive the component.
        supabase->clock = [this] { return Now(); };
        referral = scene.CreateGameObject("Referral")->AddComponent<QuillFramework::Referral::ReferralManager>();
        referral->serverUrl = storage.BaseUrl();
        referral->httpClient = &http;
        referral->messageOutput = scene.CreateGameObject("Message")->AddComponent<engine::Text>();
        referral->redeemButton = scene.CreateGameObject("Redeem")->AddComponent<engine::Button>();
        scene.CreateGameObject("MemoryBank")->AddComponent<OpenAI::MemoryBankManager>();
    }
    // Reads the file afresh on each call. A log that cannot be opened comes back as empty text.
    std::string PlayerLog() const {
        std::ifstream in(dir.File("player.log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Starts the scene and lets the credit manager's start-up reads answer.
    void Started() {
        Start();
        StartUpDone();
    }
    // Uses the credit fake as its server, so the tailor feeds queue their replies on credit. The
    // fixed token spares them a sign-in.
    TailorAPIHandler Tailor() {
        return TailorAPIHandler(credit.BaseUrl(), [] { return std::optional<std::string>("token-1"); }, &http);
    }

    fakes::FakeService storage;
    fakes::FakeChatProxy chat;
    // Both pointers are null until BuildMore has run, and the objects belong to the scene. A feed
    // that uses them has to call Started first.
    StellarJadeConverter* converter = nullptr;
    QuillFramework::Referral::ReferralManager* referral = nullptr;
};

struct ForgedCase {
    const char* name;
    // Feeds FORGED to one client from its fake or as input.
    std::function<void(OutsideTextLog&)> feed;
    // What the log shows of it, escaped; empty where the client logs none of it.
    std::string logged;
};
// GoogleTest finds this overload by argument type and prints the case's name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const ForgedCase& c, std::ostream* os) { *os << c.name; }

// OutsideTextLog already derives from a test fixture, so the parameter comes in through
// WithParamInterface instead of TestWithParam. Feeds take the base class, which lets them be
// declared without this one.
class OutsideTextLogTest : public OutsideTextLog, public ::testing::WithParamInterface<ForgedCase> {};

TEST_P(OutsideTextLogTest, NeverStartsALineOfItsOwnAndShowsEscaped) {
    const ForgedCase& c = GetParam();
    // An ASSERT that fails inside a feed returns from the feed only, so the log checks below still
    // run.
    c.feed(*this);
    const std::string written = PlayerLog();
    std::istringstream lines(written);
    // Searching backwards from position 0 matches only at the start of the line. The forged words
    // are allowed further along, as in "bought\n[error] forged".
    for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("[error] forged", 0), 0u) << written;
    if (!c.logged.empty()) {
        EXPECT_NE(written.find(c.logged), std::string::npos) << written;
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

namespace {
// A lone brace followed by the forged text is not valid JSON, so the look-up has to fail, and the
// case expects the body to be quoted in the log.
void FeedProfileLookUp(OutsideTextLog& t) {
    MihomoAPIHandler profile(t.storage.BaseUrl(), &t.http);
    t.storage.On("GET", "/api/uid/123456789", FakeReply::Text(200, "{" + FORGED));
    EXPECT_FALSE(t.Run(profile.GetPlayerInfo("123456789", 10, nullptr)));
}

void FeedCreditBalance(OutsideTextLog& t) {
    t.Started();
    // Queued only after Started, so that the start-up reads do not use up the one-time reply.
    t.credit.OnceOn("GET", CreditAPIHandler::BALANCE_PATH, FakeReply::Text(200, "{" + FORGED));
    const std::size_t before = t.credit.RequestCount();
    t.Run(t.manager->UpdateBalance(false));
    // The count taken beforehand is the index of the next request. Checking its path shows that
    // the refresh really asked for the balance, which matters because this case expects no logged
    // text.
    EXPECT_EQ(t.credit.Requests().at(before).path, CreditAPIHandler::BALANCE_PATH);
}

void FeedCreditOwnedItems(OutsideTextLog& t) {
    t.Started();
    t.credit.OnceOn("GET", CreditAPIHandler::USER_ITEMS_PATH,
                    FakeReply::JsonValue(200, nlohmann::json::array({{{"id", "cape" + FORGED}, {"amount", 1}}})));
    // The reply is well formed and only the item's id carries the line break, so the call still
    // succeeds.
    EXPECT_TRUE(t.Run(t.manager->AddUserObtainedItems(false)));
}

void FeedCreditBuy(OutsideTextLog& t) {
    t.Started();
    t.converter->gameObject->SetActive(true);
    t.Frames(1);
    t.converter->creditAmountText->SetText("1");
    t.Frames(1);
    t.credit.OnceOn("POST", CreditAPIHandler::BUY_PATH, FakeReply::JsonValue(200, {{"message", "bought" + FORGED}}));
    const std::size_t before = t.credit.RequestCount();
    t.converter->Convert();
    // Convert returns before the purchase is over. The request count keeps the wait from ending
    // before anything was sent; the other two conditions hold it until the transfer is done and
    // the loading overlay has closed.
    ASSERT_TRUE(t.TickUntil([&] {
        return t.credit.RequestCount() > before && t.http.ActiveCount() == 0 && IAPLoadingOverlay::Instance->showCount() == 0;
    }));
    t.Frames(2);
}

void FeedTailorOrder(OutsideTextLog& t) {
    auto tailor = t.Tailor();
    t.credit.OnceOn("POST", TailorAPIHandler::CREATE_ORDER_PATH, FakeReply::JsonValue(402, {{"message", "poor" + FORGED}}));
    t.Run(tailor.SendRequest("a cape", nullptr, 10, nullptr));
}

void FeedTailorOrderList(OutsideTextLog& t) {
    auto tailor = t.Tailor();
    t.credit.OnceOn("POST", TailorAPIHandler::PUBLIC_ORDERS_PATH, FakeReply::Text(200, "[" + FORGED));
    EXPECT_FALSE(t.Run(tailor.GetAllCompletedOrdersPublicInfo(10, nullptr)));
}

void FeedCloudSave(OutsideTextLog& t) {
    t.Started();
    auto* persistence = DataPersistenceManager::instance;
    // Replaces the handler owned by the scene's persistence manager with one that talks to the
    // storage fake, so the scene must have started. The token source is swapped as well, which
    // avoids a sign-in.
    persistence->cloudSaveHandler = std::make_unique<CloudSaveHandler>(t.storage.BaseUrl(), &t.http);
    persistence->accessTokenSource = [] { return std::optional<std::string>("token-1"); };
    t.storage.OnceOn("POST", "/v1/storage/save", FakeReply::JsonValue(507, {{"message", "full" + FORGED}}));
    EXPECT_FALSE(t.Run(persistence->SaveToCloud()).ok);
}

void FeedCloudLoad(OutsideTextLog& t) {
    CloudSaveHandler cloud(t.storage.BaseUrl(), &t.http);
    t.storage.OnceOn("POST", "/v1/storage/load", FakeReply::Text(200, "[" + FORGED));
    EXPECT_FALSE(t.Run(cloud.Load("token-1")).ok());
}

void FeedReferral(OutsideTextLog& t) {
    t.Started();
    // The client is not there straight after start-up, so the feed ticks until it exists before
    // signing in.
    ASSERT_TRUE(t.TickUntil([] { return QuillFramework::Auth::SupabaseManager::Instance->Supabase(); }));
    ASSERT_TRUE(t.Run(QuillFramework::Auth::SupabaseManager::Instance->Supabase()->SignIn("player@example.com", "hunter22")).ok());
    t.storage.OnceOn("POST", QuillFramework::Referral::ReferralManager::ADD_PRESENTEE_PATH,
                     FakeReply::JsonValue(400, {{"message", "used" + FORGED}}));
    t.referral->RedeemCode("CODE" + FORGED);
    // The button is usable again once the redeem has ended. The request count is checked with it,
    // so that a button not yet disabled does not pass for a finished one.
    ASSERT_TRUE(t.TickUntil([&] { return t.storage.RequestCount() > 0 && t.referral->redeemButton->interactable; }));
}

void FeedChatReply(OutsideTextLog& t) {
    OpenAI::OpenAIApi api;
    api.httpClient = &t.http;
    api.configuration.host = t.chat.BaseUrl();
    api.configuration.keyPrefix = "zk-";
    OpenAI::OpenAIApi::accessTokenSource = [] { return std::string("token-1"); };
    t.chat.OnceCompletion(FakeReply::Text(200, "{" + FORGED));
    OpenAI::CreateChatCompletionRequest request;
    request.model = "gpt-4o-mini";
    request.messages = {OpenAI::ChatMessage("user", "Hello")};
    bool ended = false;
    engine::StartTask(api.CreateChatCompletion(
        request, [&](const OpenAI::CreateChatCompletionResponse&) { ended = true; },
        [&](const OpenAI::ApiError&) { ended = true; }));
    // Both callbacks write to a local variable through a reference, so the feed must not return
    // before one of them has run.
    ASSERT_TRUE(t.TickUntil([&] { return ended; }));
}

void FeedChatTypedInput(OutsideTextLog& t) {
    t.Started();
    // No fake takes part: the text goes in directly, as if the player had typed it.
    EXPECT_FALSE(OpenAI::MemoryBankManager::Instance->RemoveFromMemoryBank("hello" + FORGED, 0));
}

void FeedGalleryFileName(OutsideTextLog& t) {
    // Unix file names may contain a line break, so the forged text can be part of a real path. The
    // contents are not an image, which makes the load fail.
    const std::string path = t.dir.File("cat" + FORGED + ".png");
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "not a picture"));
    EXPECT_FALSE(engine::GalleryPicker::LoadImageAtPath(path, 512));
}

void FeedSaveFilePath(OutsideTextLog& t) {
    // The line break sits in the folder's name here, and the handler logs the path it saves to.
    supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler save(t.dir.File("saves" + FORGED), "data.json");
    save.Save(GameData());
}

// GoogleTest builds the test's name from this, so case names may hold only letters, digits and
// underscores.
std::string CaseName(const ::testing::TestParamInfo<ForgedCase>& param) { return param.param.name; }
}  // namespace

// An empty last value means that only the line starts are checked for that client, not that some
// escaped text appears.
INSTANTIATE_TEST_SUITE_P(Clients, OutsideTextLogTest,
                         ::testing::Values(ForgedCase{"ProfileLookUp", &FeedProfileLookUp, "{" + ESCAPED},
                                           ForgedCase{"CreditBalance", &FeedCreditBalance, ""},
                                           ForgedCase{"CreditOwnedItems", &FeedCreditOwnedItems, "InGameId: cape" + ESCAPED},
                                           ForgedCase{"CreditBuy", &FeedCreditBuy, "bought" + ESCAPED},
                                           ForgedCase{"TailorOrder", &FeedTailorOrder, ""},
                                           ForgedCase{"TailorOrderList", &FeedTailorOrderList, "[" + ESCAPED},
                                           ForgedCase{"CloudSave", &FeedCloudSave, "full" + ESCAPED},
                                           ForgedCase{"CloudLoad", &FeedCloudLoad, "[" + ESCAPED},
                                           ForgedCase{"Referral", &FeedReferral, ""},
                                           ForgedCase{"ChatReply", &FeedChatReply, "{" + ESCAPED},
                                           ForgedCase{"ChatTypedInput", &FeedChatTypedInput, "hello" + ESCAPED},
                                           ForgedCase{"GalleryFileName", &FeedGalleryFileName, "cat" + ESCAPED + ".png"},
                                           ForgedCase{"SaveFilePath", &FeedSaveFilePath, "saves" + ESCAPED}),
                         &CaseName);
