/*
 * Runs the HTTP client against a fake service and checks what the callback receives for each kind
 * of reply, failure, time-out and cancellation. A test scripts a reply with On, sends a request,
 * then pumps the client until the callback has stored a response. The client reads its time from
 * the fixture's now field, so a time-out is reached by raising that number instead of waiting. Two
 * table-driven suites reuse the same fixture: one tells outcomes apart, the other checks which
 * requests are refused before anything is sent and that secrets stay out of the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/fakes/FakeService.h"
#include "tests/fakes/NetPump.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using fakes::FakeReply;
using fakes::FakeService;

namespace {

// The over-cap rows below spell this limit out as 1024 in the error text they expect, so changing
// it means changing them too.
constexpr std::size_t CAP = 1024;

// Captures every log line written while it lives.
class LogCapture {
public:
    // The sink holds this, so the object must keep its address while registered. The mutex member
    // already makes the class impossible to copy.
    LogCapture() {
        id = engine::Log::AddSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        });
    }
    // Removing the sink in the destructor body matters: the mutex and the vector are destroyed
    // only after it.
    ~LogCapture() { engine::Log::RemoveSink(id); }
    // Returns a copy taken under the lock, so a caller can walk the lines while other threads go
    // on logging.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    // Takes no lock itself because Lines() does; std::mutex is not recursive, so locking here
    // around that call would break.
    bool AnyContains(const std::string& text) {
        for (const auto& line : Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int id = 0;
    std::mutex mutex;
    std::vector<std::string> lines;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // started service.
        ASSERT_TRUE(service.Start());
        client.SetMaxReplyBytes(CAP);
        // The lambda reads the field on each call, so a test moves the client's time just by
        // adding to now.
        client.SetClock([this] { return now; });
    }

    // Sends and pumps until the callback ran; the response, or none when it never completed.
    std::optional<HttpResponse> Exchange(HttpRequest request) {
        // The optional doubles as the "has completed" flag, which is why the result of PumpUntil
        // can be dropped; callers assert on the returned value before reading it.
        std::optional<HttpResponse> result;
        client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
        fakes::PumpUntil(client, [&] { return result.has_value(); });
        return result;
    }

    HttpRequest Get(const std::string& path) {
        HttpRequest request;
        request.url = service.BaseUrl() + path;
        return request;
    }

    // Deadlines in the tests are counted from this start: a time-out of 10 falls due at 110.
    double now = 100;
    FakeService service;
    // Declared after the service and therefore destroyed before it, so the service outlives the
    // client's open transfers.
    HttpClient client;
};

struct OutcomeCase {
    const char* name;
    FakeReply reply;
    HttpResult result;
    long status;
    std::string bodyOrError;  // the body on success, a part of the error text otherwise
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of dumping
// the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class HttpClientOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The result decides how bodyOrError is read: an exact body with an empty error text on success,
// otherwise a fragment that the error text must contain. Each assertion on an error also prints
// the full text when it fails.
TEST_P(HttpClientOutcomeTest, TellsTheOutcomeApart) {
    const auto& c = GetParam();
    service.On("GET", "/thing", c.reply);
    const auto response = Exchange(Get("/thing"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result, c.result) << response->error;
    EXPECT_EQ(response->status, c.status);
    if (c.result == HttpResult::Success) {
        EXPECT_EQ(response->body, c.bodyOrError);
        EXPECT_TRUE(response->error.empty());
    } else {
        EXPECT_NE(response->error.find(c.bodyOrError), std::string::npos) << response->error;
    }
}

// A result and a status are separate facts. Dropped expects 200 together with ConnectionError,
// because the status arrived before the transfer broke off. A 302 counts as Success and is handed
// over as it is, while 401, 404 and 500 become ProtocolError. The cap is inclusive: 1024 bytes
// pass and 1025 fail. A chunked reply announces no total length, so the 8192-byte row needs the
// limit to hold for bytes as they arrive.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Json", FakeReply::Json(200, R"({"a":1})"), HttpResult::Success, 200, R"({"a":1})"},
        OutcomeCase{"NoContent", FakeReply::Json(204, ""), HttpResult::Success, 204, ""},
        OutcomeCase{"NotJsonIsStillATransfer", FakeReply::NotJson(), HttpResult::Success, 200,
                    FakeReply::NotJson().body},
        OutcomeCase{"Delayed", FakeReply::Json(200, "[]").Delay(50), HttpResult::Success, 200, "[]"},
        OutcomeCase{"Chunked", FakeReply::Json(200, std::string(900, 'c')).Chunked(), HttpResult::Success, 200,
                    std::string(900, 'c')},
        OutcomeCase{"RedirectIsNotFollowed", FakeReply::Json(302, "").WithHeader("Location", "/elsewhere"),
                    HttpResult::Success, 302, ""},
        OutcomeCase{"NotFound", FakeReply::Json(404, R"({"error":"none"})"), HttpResult::ProtocolError, 404,
                    "HTTP/1.1 404 Not Found"},
        OutcomeCase{"Unauthorized", FakeReply::Json(401, "{}"), HttpResult::ProtocolError, 401, "401"},
        OutcomeCase{"ServerError", FakeReply::Json(500, "oops"), HttpResult::ProtocolError, 500, "500"},
        OutcomeCase{"Dropped", FakeReply::Drop(), HttpResult::ConnectionError, 200, "transfer closed"},
        OutcomeCase{"ExactlyAtCap", FakeReply::Oversized(CAP), HttpResult::Success, 200,
                    FakeReply::Oversized(CAP).body},
        OutcomeCase{"OverCapWithLength", FakeReply::Oversized(CAP + 1), HttpResult::ConnectionError, 200,
                    "larger than the limit of 1024 bytes"},
        OutcomeCase{"OverCapChunked", FakeReply::Oversized(CAP * 8).Chunked(), HttpResult::ConnectionError, 200,
                    "larger than the limit of 1024 bytes"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HttpClientTest, ConnectionRefusedIsAConnectionError) {
    // Read while the service still runs; after Stop the request then goes to an address where
    // nothing listens.
    const std::string url = service.BaseUrl() + "/gone";
    service.Stop();
    HttpRequest request;
    request.url = url;
    const auto response = Exchange(request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result, HttpResult::ConnectionError);
    // No status line was ever received, so the status stays 0, unlike the dropped transfer above,
    // which keeps its 200.
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
}

TEST_F(HttpClientTest, SendsMethodPathHeadersAndRawBody) {
    service.On("POST", "/v1/things/add", FakeReply::Json(200, "{}").WithHeader("X-Reply", "yes"));
    HttpRequest request;
    request.method = "POST";
    request.url = service.BaseUrl() + "/v1/things/add?apikey=public";
    request.headers = {{"Content-Type", "application/json"}, {"User-Agent", "ZippyTwirler-123"}};
    request.body = R"({"name":"Stellar Jäde ✦"})";
    // Exchange takes its argument by value, so passing the named request copies it and
    // request.body can still be compared with what arrived.
    const auto response = Exchange(request);
    ASSERT_TRUE(response && response->Succeeded());
    // Asked for in lower case although the service sent "X-Reply": header lookup on the response
    // must ignore case.
    EXPECT_EQ(response->Header("x-reply"), "yes");

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& got = requests[0];
    EXPECT_EQ(got.method, "POST");
    // The path leaves out the query string, whereas the target keeps it exactly as sent.
    EXPECT_EQ(got.path, "/v1/things/add");
    EXPECT_EQ(got.target, "/v1/things/add?apikey=public");
    EXPECT_EQ(got.Header("Content-Type"), "application/json");
    EXPECT_EQ(got.Header("User-Agent"), "ZippyTwirler-123");
    EXPECT_EQ(got.body, request.body);
    // "Expect: 100-continue" would have the client wait for a go-ahead before sending the body, so
    // it must not be added unasked.
    EXPECT_FALSE(got.HasHeader("Expect"));
}

// The Content-Type given here must not lead the client to invent a body, a Content-Length or an
// Authorization header.
TEST_F(HttpClientTest, GetCarriesNoBodyAndOnlyTheHeadersGiven) {
    service.On("GET", "/plain", FakeReply::Json(200, "{}"));
    auto request = Get("/plain");
    request.headers = {{"Content-Type", "application/json"}};
    ASSERT_TRUE(Exchange(request));
    const auto got = service.Requests().at(0);
    EXPECT_EQ(got.method, "GET");
    EXPECT_TRUE(got.body.empty());
    EXPECT_FALSE(got.HasHeader("Authorization"));
    EXPECT_FALSE(got.HasHeader("Content-Length"));
}

TEST_F(HttpClientTest, TimeOutRunsFromCreationOnTheClientClock) {
    service.On("GET", "/slow", FakeReply::NoAnswer());
    auto request = Get("/slow");
    request.timeoutSeconds = 10;
    std::optional<HttpResponse> result;
    const auto op = client.Send(request, [&](const HttpResponse& r) { result = r; });

    // Frames of a quarter second: still waiting just before the deadline, aborted on the frame that reaches it.
    ASSERT_TRUE(fakes::PumpUntil(client, [&] { return service.RequestCount() == 1; }));
    int frames = 0;
    // Each frame adds 0.25, so 10 seconds take 40 frames and the clock ends at 100 + 10 = 110. A
    // quarter is exact in binary, so the sum gathers no rounding error and the frame count can be
    // checked exactly.
    fakes::PumpUntil(client, [&] { return result.has_value(); }, 100, [&] {
        now += 0.25;
        ++frames;
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::TimedOut);
    EXPECT_DOUBLE_EQ(now, 110.0);
    EXPECT_EQ(frames, 40);
    EXPECT_TRUE(op->Done());
    EXPECT_EQ(client.ActiveCount(), 0u);
}

// The deadline is fixed at Send, not at the first Pump: 100 + 2 is already reached when the single
// Pump runs, and that one call must report the time-out.
TEST_F(HttpClientTest, TimeOutCountsTimeBeforeTheFirstPump) {
    service.On("GET", "/slow", FakeReply::NoAnswer());
    auto request = Get("/slow");
    request.timeoutSeconds = 2;
    std::optional<HttpResponse> result;
    client.Send(request, [&](const HttpResponse& r) { result = r; });
    now += 2;
    client.Pump();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::TimedOut);
}

// The operation shows the bytes received while it is still open, and a later time-out hands the
// same partial body to the callback instead of dropping it.
TEST_F(HttpClientTest, BodySoFarIsReadableWhileTheReplyStreams) {
    service.On("GET", "/stream", FakeReply::Stall(R"({"partial":)"));
    auto request = Get("/stream");
    request.timeoutSeconds = 5;
    std::optional<HttpResponse> result;
    const auto op = client.Send(request, [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(fakes::PumpUntil(client, [&] { return !op->ReceivedBody().empty(); }));
    EXPECT_EQ(op->ReceivedBody(), R"({"partial":)");
    EXPECT_FALSE(op->Done());
    EXPECT_FALSE(result);

    now += 5;
    client.Pump();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::TimedOut);
    EXPECT_EQ(result->body, R"({"partial":)");
}

// Cancelling takes effect at once, so the active count is 0 before another Pump. The five extra
// pumps give a late callback the chance to show up.
TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    service.On("GET", "/slow", FakeReply::NoAnswer());
    bool called = false;
    const auto op = client.Send(Get("/slow"), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(fakes::PumpUntil(client, [&] { return service.RequestCount() == 1; }));
    op->Cancel();
    EXPECT_EQ(client.ActiveCount(), 0u);
    for (int i = 0; i < 5; ++i) client.Pump();
    EXPECT_FALSE(called);
}

// The second Send runs inside the first one's callback, that is, while the client is in the middle
// of a Pump, so its list of active requests must tolerate growing at that point.
TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    service.On("GET", "/first", FakeReply::Json(200, "1"));
    service.On("GET", "/second", FakeReply::Json(200, "2"));
    std::vector<std::string> bodies;
    client.Send(Get("/first"), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        client.Send(Get("/second"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    ASSERT_TRUE(fakes::PumpUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

struct RefusalCase {
    const char* name;
    std::string url;  // "{fake}" stands for the fake's base address
    std::vector<std::pair<std::string, std::string>> headers;
    bool refused;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class HttpClientRefusalTest : public HttpClientTest, public ::testing::WithParamInterface<RefusalCase> {};

// The callback must not run inside Send, even for a refusal that is known at once, so callers meet
// the same order of events in both cases.
TEST_P(HttpClientRefusalTest, RefusesBeforeSendingAndNeverLogsTheHeaders) {
    const auto& c = GetParam();
    service.On("GET", "/me", FakeReply::Json(200, "{}"));
    HttpRequest request;
    request.url = c.url;
    if (const auto at = request.url.find("{fake}"); at != std::string::npos)
        request.url.replace(at, 6, service.BaseUrl().substr(std::string("http://").size()));
    request.headers = c.headers;

    LogCapture log;
    bool calledInsideSend = false;
    // True only while Send is on the stack; the callback copies it, which shows whether it was
    // called from within Send.
    bool sending = true;
    std::optional<HttpResponse> result;
    client.Send(request, [&](const HttpResponse& r) {
        calledInsideSend = sending;
        result = r;
    });
    sending = false;
    fakes::PumpUntil(client, [&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(calledInsideSend);

    if (c.refused) {
        EXPECT_EQ(result->result, HttpResult::ConnectionError);
        EXPECT_NE(result->error.find("refused"), std::string::npos);
        EXPECT_TRUE(log.AnyContains("HTTP request refused"));
        EXPECT_EQ(service.RequestCount(), 0u);
    } else {
        EXPECT_EQ(result->result, HttpResult::Success) << result->error;
        ASSERT_EQ(service.RequestCount(), 1u);
        // Reads the first header of the case, so a row that is not refused must put Authorization
        // first.
        EXPECT_EQ(service.Requests()[0].Header("Authorization"), c.headers.at(0).second);
    }
    // Checked for accepted and refused requests alike: neither the token nor the path may appear
    // in a log line.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find("/me"), std::string::npos) << line;
    }
}

// A bearer token over plain http passes for the fake's loopback address but not for the name
// "localhost", nor for 0.0.0.0. The lower-case row shows that header name and scheme are matched
// without regard to case. The last two rows concern header syntax: a line break in a value would
// start a second header, and a colon in a name would end the name early.
INSTANTIATE_TEST_SUITE_P(
    Requests, HttpClientRefusalTest,
    ::testing::Values(
        RefusalCase{"BearerToLoopback", "http://{fake}/me", {{"Authorization", "Bearer s3cret"}}, false},
        RefusalCase{"BearerToLocalhostName", "http://localhost:1/me", {{"Authorization", "Bearer s3cret"}}, true},
        RefusalCase{"BearerToAnyAddress", "http://0.0.0.0:1/me", {{"Authorization", "Bearer s3cret"}}, true},
        RefusalCase{"BearerInOtherCase", "http://0.0.0.0:1/me", {{"authorization", "bearer s3cret"}}, true},
        RefusalCase{"BearerToUnreadableAddress", "not a url/me", {{"Authorization", "Bearer s3cret"}}, true},
        RefusalCase{"HeaderInjection", "http://{fake}/me", {{"X-Name", "a\r\nAuthorization: Bearer s3cret"}}, true},
        RefusalCase{"HeaderNameWithColon", "http://{fake}/me", {{"X-A: b", "s3cret"}}, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
