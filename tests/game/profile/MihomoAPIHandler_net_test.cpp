/*
 * Sends real requests from the handler through the engine's HTTP client to a fake profile service,
 * then checks the record, the log, raw.json and the time-out action. Fetch starts Collect as an
 * engine routine and alternates network waits with simulated frames until the routine has filled
 * its Outcome. Tests that expect a request give the fake its reply before they start the fetch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "game/profile/MihomoAPIHandler.h"
#include "tests/fakes/NetPump.h"
#include "tests/fakes/FakeProfileService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using fakes::FakeReply;
using H = MihomoAPIHandler;

namespace {

// A quarter of a second is exact in binary, so adding it up gives whole seconds without rounding:
// 40 frames make exactly 10.0.
constexpr float DT = 0.25f;
constexpr const char* UID = "800123456";

// finished separates a routine that ended without a record from one still running; data is empty
// in both cases.
struct Outcome {
    bool finished = false;
    std::optional<H::PlayerHsrData> data;
};

// The routine writes through out when it resumes, so the Outcome has to live as long as the
// routine may run. uid is taken by value, which gives the coroutine frame its own copy. finished
// is set last, so whoever sees it also finds data in place.
engine::Routine Collect(H* handler, std::string uid, float timeout, std::function<void()> onTimedOut, Outcome* out) {
    auto request = handler->GetPlayerInfo(std::move(uid), timeout, std::move(onTimedOut));
    auto data = co_await request;
    out->data = std::move(data);
    out->finished = true;
}

std::string Fixture() { return engine::Files::ReadText(GACHA_SOURCE_DIR "/tests/game/profile/fixtures/profile_reply.json").value(); }

class MihomoAPIHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.Start());
        client.SetMaxReplyBytes(64 * 1024);
        // Time-outs run on the frame clock, so ticking decides when they pass.
        client.SetClock([] { return engine::Time::unscaledTime; });
        handler.emplace(service.BaseUrl(), &client);
    }

    Outcome Fetch(const std::string& uid, float timeout = 10, std::function<void()> onTimedOut = nullptr,
                  int maxFrames = 500) {
        Outcome outcome;
        engine::StartTask(Collect(&*handler, uid, timeout, std::move(onTimedOut), &outcome));
        // The frame limit keeps a fetch that does not end from hanging the test: 500 frames are
        // 125 simulated seconds, well past the default time-out of 10.
        for (int i = 0; i < maxFrames && !outcome.finished; ++i) {
            client.WaitForActivity(10);
            runtime.Tick(DT);
        }
        return outcome;
    }

    std::optional<std::string> RawFile() const { return engine::Files::ReadText(dir.File("raw.json")); }

    // Members are destroyed in reverse order, so handler goes before the client it was given, and
    // client before the runtime and the service.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    fakes::FakeProfileService service;
    engine::Runtime runtime;
    engine::HttpClient client;
    std::optional<H> handler;
};

TEST_F(MihomoAPIHandlerTest, FetchesTheProfileWithTheUidInPathAndHeader) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture()));
    const auto outcome = Fetch(UID);
    ASSERT_TRUE(outcome.finished);
    ASSERT_TRUE(outcome.data);
    EXPECT_EQ(outcome.data->Player->Nickname, "Stelle");
    EXPECT_EQ(outcome.data->Characters->size(), 3u);

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/uid/800123456");
    EXPECT_EQ(requests[0].Header("User-Agent"), "ZippyTwirler-800123456");
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    EXPECT_TRUE(requests[0].body.empty());

    EXPECT_EQ(RawFile(), Fixture());
    // The blank after the colon is part of the match: compact JSON would not satisfy it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "\"nickname\": \"Stelle\""));
}

struct ReplyCase {
    const char* name;
    FakeReply reply;
    bool record;
    const char* errorLine;  // an error-level line that must appear; empty when none may
    bool rawWritten;        // false: "raw.json" keeps what was there before
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class MihomoReplyTest : public MihomoAPIHandlerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(MihomoReplyTest, EndsAsTheReplyDecides) {
    const auto& c = GetParam();
    // Old content makes both outcomes visible: a written reply replaces it, even with an empty
    // body, while a skipped write leaves "previous".
    ASSERT_TRUE(H::writeToFile("raw.json", "previous"));
    service.OnProfile(UID, c.reply);
    const auto outcome = Fetch(UID);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.data.has_value(), c.record);
    if (*c.errorLine) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.errorLine)) << c.errorLine;
    } else {
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    }
    EXPECT_EQ(RawFile(), c.rawWritten ? c.reply.body : std::string("previous"));
}

// The body is expected in raw.json before it is examined: 200 replies within the size cap leave
// their text there even when empty, null or unparsable, while 404, 503, a dropped connection and
// an oversized reply do not. OverTheCap sends 65,537 bytes against a cap of 65,536.
INSTANTIATE_TEST_SUITE_P(
    Replies, MihomoReplyTest,
    ::testing::Values(
        ReplyCase{"EmptyObject", FakeReply::Json(200, "{}"), true, "", true},
        ReplyCase{"NotFound", FakeReply::Json(404, R"({"message":"no such player"})"), false,
                  "Error: HTTP/1.1 404 Not Found", false},
        ReplyCase{"ServerError", FakeReply::Json(503, "busy"), false, "Error: HTTP/1.1 503", false},
        ReplyCase{"EmptyBody", FakeReply::Json(200, ""), false, "Error: Response is empty", true},
        ReplyCase{"LiteralNull", FakeReply::Json(200, "null"), false, "Error: Failed to deserialize response", true},
        ReplyCase{"NotJson", FakeReply::NotJson(), false, "Exception: ", true},
        ReplyCase{"WrongType", FakeReply::Json(200, R"({"playerInfo":{"level":"high"}})"), false, "Exception: ", true},
        ReplyCase{"Dropped", FakeReply::Drop(), false, "Error: ", false},
        ReplyCase{"OverTheCap", FakeReply::Oversized(64 * 1024 + 1), false, "Error: Reply is larger than the limit", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MihomoAPIHandlerTest, NoAnswerGivesNoneAfterTheTimeOutAndCallsTheAction) {
    service.OnProfile(UID, FakeReply::NoAnswer());
    int timedOut = 0;
    double finishedAt = -1;
    Outcome outcome;
    engine::StartTask(Collect(&*handler, UID, 10, [&] { ++timedOut; }, &outcome));
    // On a loaded machine the request can take longer to arrive than the simulated seconds take to pass.
    ASSERT_TRUE(fakes::PumpUntil(client, [&] { return service.RequestCount() == 1; }));
    // 100 frames allow 25 simulated seconds, so a late time-out shows as a wrong finishedAt
    // instead of an endless loop.
    for (int i = 0; i < 100 && !outcome.finished; ++i) {
        client.WaitForActivity(0);
        runtime.Tick(DT);
        if (outcome.finished) finishedAt = engine::Time::unscaledTime;
    }
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.data);
    EXPECT_EQ(timedOut, 1);
    // Sent as the routine starts (t = 0): given up on the frame that reaches t = 10, not one frame earlier.
    EXPECT_DOUBLE_EQ(finishedAt, 10.0);
    EXPECT_EQ(service.RequestCount(), 1u);
    EXPECT_FALSE(RawFile());
}

TEST_F(MihomoAPIHandlerTest, RejectsAnythingButNineDigitsWithoutARequest) {
    // Eight digits, ten digits, a letter or a blank in ninth place, a path, nothing at all, and
    // nine full-width digits, which are not ASCII and take three bytes apiece in UTF-8.
    for (const std::string uid : {"80012345", "8001234567", "80012345a", "../../x12", "80012345 ", "", "８００１２３４５６"}) {
        // Without this the line logged for an earlier UID would satisfy the check below.
        log.Clear();
        const auto outcome = Fetch(uid);
        EXPECT_TRUE(outcome.finished) << uid;
        EXPECT_FALSE(outcome.data) << uid;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error: a UID is exactly nine digits")) << uid;
    }
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(MihomoAPIHandlerTest, FailedRawWriteGivesNone) {
    service.OnProfile(UID, FakeReply::Json(200, "{}"));
    engine::Files::SimulateWriteFailure(true);
    const auto outcome = Fetch(UID);
    // Switched off before the assertions, since a failed ASSERT leaves the test and the static
    // switch would stay on for later ones.
    engine::Files::SimulateWriteFailure(false);
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.data);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception: could not write raw.json"));
}

}  // namespace
