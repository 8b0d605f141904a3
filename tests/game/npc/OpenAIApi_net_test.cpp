/*
 * Sends chat requests through a real HTTP client to a fake proxy and checks what the caller's
 * handlers hear. Single runs a plain request and Streamed a streamed one; both record handler
 * calls as text events in an Outcome and pump frames until a complete or error event ends it. Most
 * checks compare those events, so an extra or missing call shows up as surely as a wrong message.
 */
#include "game/npc/OpenAIApi.h"

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "tests/fakes/FakeChatProxy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using namespace OpenAI;
using fakes::FakeChatProxy;
using fakes::FakeReply;

namespace {

// Run's default of 400 such frames makes 100 simulated seconds, so a timeout has to fire within
// that to be seen.
constexpr float DT = 0.25f;

// What one request reported, in order.
struct Outcome {
    // Entries read like "responses 2", "complete" or "error: slow down".
    std::vector<std::string> events;
    std::vector<std::string> contents;  // the first-choice texts of the last onResponse
    std::optional<CreateChatCompletionResponse> answer;
    bool ended = false;
};

class OpenAIApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(proxy.Start());
        client.SetClock([] { return engine::Time::unscaledTime; });
        api.httpClient = &client;
        api.configuration.host = proxy.BaseUrl();
        api.configuration.keyPrefix = "zk-";
        // Reads the member through this at call time, so a test can change the token between
        // requests. TearDown must clear the static source, or it would keep a pointer to a
        // destroyed fixture.
        OpenAIApi::accessTokenSource = [this] { return token; };
    }
    void TearDown() override { OpenAIApi::accessTokenSource = nullptr; }

    static CreateChatCompletionRequest Request(bool stream = false) {
        CreateChatCompletionRequest r;
        r.model = "gpt-4o-mini";
        r.stream = stream;
        r.messages = {ChatMessage("user", "Hello")};
        return r;
    }

    // Stops at the first ending event. At the frame cap it simply returns, and the caller's check
    // of the events then fails.
    void Run(Outcome& out, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && !out.ended; ++i) {
            client.WaitForActivity(5);
            runtime.Tick(DT);
        }
    }

    Outcome Single(CreateChatCompletionRequest r = Request()) {
        Outcome out;
        engine::StartTask(api.CreateChatCompletion(
            std::move(r),
            [&](const CreateChatCompletionResponse& a) {
                out.answer = a;
                out.events.push_back("complete");
                out.ended = true;
            },
            [&](const ApiError& e) {
                out.events.push_back("error: " + e.message);
                out.ended = true;
            }));
        Run(out);
        return out;
    }

    Outcome Streamed(CancellationSource source = {}) {
        Outcome out;
        engine::StartTask(api.CreateChatCompletionAsync(
            Request(true),
            [&](const std::vector<CreateChatCompletionResponse>& list) {
                // Each call hands over all pieces received so far, not just the new ones, so the
                // stored texts are replaced and not appended to.
                out.contents.clear();
                for (const auto& r : list) out.contents.push_back(r.FirstContent());
                out.events.push_back("responses " + std::to_string(list.size()));
            },
            [&] {
                out.events.push_back("complete");
                out.ended = true;
            },
            [&](const ApiError& e) {
                out.events.push_back("error: " + e.message);
                out.ended = true;
            },
            source));
        Run(out);
        return out;
    }

    // Members are destroyed in reverse order: api goes before the client it points to, and the
    // client before the proxy it talks to.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    FakeChatProxy proxy;
    engine::Runtime runtime;
    engine::HttpClient client;
    OpenAIApi api;
    std::string token = "access-1";
};

// Two requests go out on one API object, and the second must carry the new token, so the token may
// not be cached. The key prefix sits directly before it: access-1 is sent as zk-access-1.
TEST_F(OpenAIApiTest, PostsTheRequestWithTheCurrentTokenEachTime) {
    proxy.OnCompletion(FakeReply::JsonValue(200, FakeChatProxy::TextAnswer("Hi there")));
    auto out = Single();
    ASSERT_EQ(out.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(out.answer->FirstContent(), "Hi there");
    token = "access-2";  // refreshed between two requests
    out = Single();
    ASSERT_EQ(proxy.RequestCount(), 2u);
    const auto requests = proxy.Requests();
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, FakeChatProxy::PATH);
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer zk-access-1");
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer zk-access-2");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_FALSE(requests[0].HasHeader("OpenAI-Organization"));
    EXPECT_EQ(requests[0].body, R"({"model":"gpt-4o-mini","messages":[{"role":"user","content":"Hello"}],"stream":false})");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Log, "access-1"));
}

struct FailureCase {
    const char* name;
    FakeReply reply;
    const char* event;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class OpenAIApiFailureTest : public OpenAIApiTest, public testing::WithParamInterface<FailureCase> {};
TEST_P(OpenAIApiFailureTest, EachFailureReachesTheErrorHandlerOnce) {
    proxy.OnCompletion(GetParam().reply);
    const auto out = Single();
    EXPECT_EQ(out.events, std::vector<std::string>{GetParam().event});
}
// A message in the reply body wins over the status, both on 401 and on 200. Without a usable one
// the status line is quoted, as for 502, while a 200 that is empty or not JSON gets its own
// wording.
INSTANTIATE_TEST_SUITE_P(
    Replies, OpenAIApiFailureTest,
    testing::Values(
        FailureCase{"ProxyMsg", FakeChatProxy::ProxyError(401, "Invalid token"), "error: Invalid token"},
        FailureCase{"ServiceErrorOn200", FakeReply::Json(200, R"({"error":{"message":"model overloaded"}})"), "error: model overloaded"},
        FailureCase{"StatusWithoutBody", FakeReply::Text(502, "Bad Gateway", "text/html"),
                    "error: The chat service refused the request: HTTP/1.1 502 Bad Gateway"},
        FailureCase{"NotJson", FakeReply::NotJson(), "error: The chat service's reply is not JSON."},
        FailureCase{"Empty", FakeReply::Json(200, ""), "error: The chat service sent an empty reply."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OpenAIApiTest, AnAnswerThatMentionsErrorIsStillAnAnswer) {
    proxy.OnCompletion(FakeReply::JsonValue(200, FakeChatProxy::TextAnswer("That was an error on my part.")));
    EXPECT_EQ(Single().events, std::vector<std::string>{"complete"});
}

TEST_F(OpenAIApiTest, WithoutAnAddressTheChatSaysItIsOfflineAndSendsNothing) {
    api.configuration.host.clear();
    EXPECT_EQ(Single().events, std::vector<std::string>{"error: The chat service is offline: no address is set."});
    EXPECT_EQ(proxy.RequestCount(), 0u);
}

// The proxy never replies; what ends the request is the simulated clock reaching the time limit,
// not a long real wait.
TEST_F(OpenAIApiTest, AStalledProxyTimesOut) {
    proxy.OnCompletion(FakeReply::NoAnswer());
    const auto out = Single();
    EXPECT_EQ(out.events, std::vector<std::string>{"error: The chat service did not answer in time."});
}

// How many partial calls occur depends on how the chunks arrive, so only the last event is fixed.
// The final contents must still hold all three pieces in order.
TEST_F(OpenAIApiTest, AStreamArrivesChunkByChunkAndEndsAtDone) {
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Hel", "lo ", "wörld"}), "text/event-stream").Chunked());
    const auto out = Streamed();
    ASSERT_FALSE(out.events.empty());
    EXPECT_EQ(out.events.back(), "complete");
    EXPECT_EQ(out.contents, (std::vector<std::string>{"Hel", "lo ", "wörld"}));
}

TEST_F(OpenAIApiTest, AStreamWithoutDoneEndsWithTheTransfer) {
    // The false leaves out the closing [DONE] line, so the end of the transfer has to complete the
    // stream. Both pieces are expected in a single call.
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"a", "b"}, false), "text/event-stream"));
    const auto out = Streamed();
    EXPECT_EQ(out.events, (std::vector<std::string>{"responses 2", "complete"}));
}

TEST_F(OpenAIApiTest, AWholeReplyToAStreamedRequestIsOneResponse) {
    // dump(2) spreads the JSON over several lines without a data prefix, so the reply only parses
    // once its lines are put together again.
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::TextAnswer("whole").dump(2), "application/json"));
    const auto out = Streamed();
    EXPECT_EQ(out.events, (std::vector<std::string>{"responses 1", "complete"}));
    EXPECT_EQ(out.contents, std::vector<std::string>{"whole"});
}

struct StreamFailureCase {
    const char* name;
    FakeReply reply;
    const char* lastEvent;
};
void PrintTo(const StreamFailureCase& c, std::ostream* os) { *os << c.name; }
class OpenAIApiStreamFailureTest : public OpenAIApiTest, public testing::WithParamInterface<StreamFailureCase> {};
TEST_P(OpenAIApiStreamFailureTest, EndsOnTheErrorHandler) {
    proxy.OnCompletion(GetParam().reply);
    const auto out = Streamed();
    ASSERT_FALSE(out.events.empty());
    EXPECT_EQ(out.events.back(), GetParam().lastEvent);
    // rfind from position 0 is a prefix test. Responses may come before the failure, but exactly
    // one event may be an error.
    EXPECT_EQ(std::count_if(out.events.begin(), out.events.end(), [](const std::string& e) { return e.rfind("error", 0) == 0; }), 1);
}
// The stalled row sends one piece and then goes silent, so a response can precede the timeout. An
// error chunk inside a 200 stream counts as a failure just like an error status does.
INSTANTIATE_TEST_SUITE_P(
    Replies, OpenAIApiStreamFailureTest,
    testing::Values(
        StreamFailureCase{"ErrorChunk", FakeReply::Text(200, "data: {\"msg\":\"out of credit\"}\n\n", "text/event-stream"), "error: out of credit"},
        StreamFailureCase{"ErrorStatus", FakeChatProxy::ProxyError(429, "slow down"), "error: slow down"},
        StreamFailureCase{"Stall", FakeReply::Stall(FakeChatProxy::Stream({"partial"}, false)), "error: The chat service did not answer in time."},
        StreamFailureCase{"Empty", FakeReply::Text(200, "", "text/event-stream"), "error: The chat service sent an empty reply."},
        StreamFailureCase{"NotJson", FakeReply::Text(200, "<html>gateway</html>", "text/html"), "error: The chat service's reply is not JSON."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OpenAIApiTest, ADroppedReplyIsAConnectionError) {
    proxy.OnCompletion(FakeReply::Drop());
    // Both requests run before the loop body starts, and the same scripted reply serves both. Only
    // the start of the message is compared, which leaves the reason after it free.
    for (const auto& out : {Single(), Streamed()}) {
        ASSERT_EQ(out.events.size(), 1u);
        EXPECT_EQ(out.events.back().rfind("error: The chat service could not be reached", 0), 0u) << out.events.back();
    }
}

// Four frames pass before the cancel, and the 300 after it, 75 simulated seconds, give a late
// handler time to call. None may, not even the error handler, and the client must hold no active
// request at the end.
TEST_F(OpenAIApiTest, ACancelledStreamCallsNothingMore) {
    proxy.OnCompletion(FakeReply::NoAnswer());
    CancellationSource source;
    Outcome out;
    engine::StartTask(api.CreateChatCompletionAsync(
        Request(true), [&](const auto&) { out.events.push_back("responses"); }, [&] { out.events.push_back("complete"); },
        [&](const ApiError&) { out.events.push_back("error"); }, source));
    for (int i = 0; i < 4; ++i) runtime.Tick(DT);
    source.Cancel();
    for (int i = 0; i < 300; ++i) runtime.Tick(DT);
    EXPECT_TRUE(out.events.empty());
    EXPECT_EQ(client.ActiveCount(), 0u);
}

}  // namespace
