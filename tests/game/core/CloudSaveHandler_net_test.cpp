/*
 * Runs the cloud Save and Load calls over HTTP against a scripted FakeService and checks both what
 * was sent and what the handler reports. A test sets a reply for a method and path with On, drives
 * the call to its end with Run, then reads the recorded requests. AuthTestBed supplies the HTTP
 * client, the log and Run. The parameterised suite puts both calls through the same list of
 * failing replies.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/CloudSaveHandler.h"
#include "tests/auth/AuthTestBed.h"
#include "tests/fakes/FakeService.h"

using fakes::FakeReply;
using supabase::QuillFramework::Scripts::SaveLoadSystem::CloudSaveHandler;

// The two storage calls against a scripted service.
class CloudSaveHandlerTest : public AuthTestBed {
protected:
    void SetUp() override {
        AuthTestBed::SetUp();
        // The service has to be running before its base URL is read. A fatal failure here also
        // skips the test body, so no test runs with a null handler.
        ASSERT_TRUE(storage.Start());
        // The extra slash checks joining: the save request below must still arrive at
        // /v1/storage/save, without a double slash.
        handler = std::make_unique<CloudSaveHandler>(storage.BaseUrl() + "/", &http);
    }
    fakes::FakeService storage;
    std::unique_ptr<CloudSaveHandler> handler;
};

TEST_F(CloudSaveHandlerTest, ASaveSendsTheRecordAsItemAndDataWithTheTokenAndAStoredLoadReadsItBack) {
    GameData record;
    record.stellarJade = 4321;
    record.AddItemObtained(ObtainedItem("march-7th", ItemType::Character));
    // Status 201 shows that Save accepts a success code other than 200.
    storage.On("POST", "/v1/storage/save", FakeReply::Json(201, R"({"status":"ok"})"));
    const auto saved = Run(handler->Save(record, "token-1"));
    EXPECT_TRUE(saved.ok) << saved.error;
    // The text is matched letter for letter. The fault test checks that the same text is absent,
    // so a new wording has to be changed in both places or that check passes for nothing.
    EXPECT_TRUE(log.Contains("save sucessfully"));
    const auto request = storage.Requests().back();
    EXPECT_EQ(request.target, "/v1/storage/save");
    EXPECT_EQ(request.Header("Authorization"), "Bearer token-1");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // ordered_json keeps the keys in the order sent. The plain json type would sort them to
    // app_id, data, item and hide the real order.
    const auto body = nlohmann::ordered_json::parse(request.body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "item", "data"}));
    EXPECT_EQ(body["app_id"], "com.quill.zippytwirler");
    EXPECT_EQ(body["item"], body["data"]);

    // The reply is a list whose single entry carries the very object just saved, so comparing
    // records below covers writing and reading together.
    storage.On("POST", "/v1/storage/load", FakeReply::JsonValue(200, nlohmann::json::array({{{"id", "x"}, {"data", body["data"]}}})));
    const auto loaded = Run(handler->Load("token-1"));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_TRUE(loaded.data);
    EXPECT_EQ(*loaded.data, record);
    EXPECT_EQ(storage.Requests().back().body, R"({"app_id":"com.quill.zippytwirler"})");
}

TEST_F(CloudSaveHandlerTest, NoTokenOrNoHostIsRefusedBeforeSending) {
    EXPECT_FALSE(Run(handler->Save(GameData{}, "")).ok);
    EXPECT_FALSE(Run(handler->Load("")).ok());
    CloudSaveHandler offline("", &http);
    EXPECT_FALSE(Run(offline.Save(GameData{}, "token-1")).ok);
    EXPECT_NE(Run(offline.Load("token-1")).error.find("offline"), std::string::npos);
    // A count of zero proves that all four calls were refused locally and did not fail at the
    // service.
    EXPECT_EQ(storage.RequestCount(), 0u);
}

struct FaultCase {
    const char* name;
    FakeReply reply;
    // What the error names, when the service said something.
    std::string said;
};
// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CloudSaveFaultTest : public CloudSaveHandlerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CloudSaveFaultTest, FailsBothCallsWithAReason) {
    const auto& c = GetParam();
    storage.On("POST", "/v1/storage/save", c.reply);
    storage.On("POST", "/v1/storage/load", c.reply);
    const auto saved = Run(handler->Save(GameData{}, "token-1"));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_FALSE(log.Contains("save sucessfully"));
    const auto loaded = Run(handler->Load("token-1"));
    EXPECT_FALSE(loaded.ok());
    EXPECT_FALSE(loaded.data);
    // Cases with an empty text only have to fail with some reason. The 503 reply has an empty
    // object and no message, so there the error must carry the status number itself.
    if (!c.said.empty()) {
        EXPECT_NE(saved.error.find(c.said), std::string::npos) << saved.error;
        EXPECT_NE(loaded.error.find(c.said), std::string::npos) << loaded.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CloudSaveFaultTest,
                         ::testing::Values(FaultCase{"TimedOut", FakeReply::NoAnswer(), ""},
                                           FaultCase{"Unauthorized", FakeReply::Json(401, R"({"message":"Unauthorized"})"), "Unauthorized"},
                                           FaultCase{"RefusedWithAMessage", FakeReply::Json(400, R"({"message":"Invalid request body"})"),
                                                     "Invalid request body"},
                                           FaultCase{"ServerError", FakeReply::Json(503, "{}"), "503"},
                                           FaultCase{"Oversized", FakeReply::Oversized(5 * 1024 * 1024), ""},
                                           FaultCase{"Dropped", FakeReply::Drop(), ""}));
