/*
 * Awaits an HTTP request from a coroutine and checks where it resumes and what happens when it is
 * stopped. Each runtime tick pumps the client, so the tests advance frames and never pump by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "tests/fakes/FakeService.h"

using engine::HttpResponse;
using fakes::FakeReply;

namespace {

constexpr float DT = 1.0f / 60.0f;

// The request is taken by value so that it lives in the coroutine frame across the suspension. The
// pointers refer to fixture members, which must outlive the routine.
engine::Routine Collect(engine::HttpClient* client, engine::HttpRequest request, std::optional<HttpResponse>* out,
                        std::thread::id* resumedOn) {
    auto fetch = client->Fetch(std::move(request));
    HttpResponse response = co_await fetch;
    *resumedOn = std::this_thread::get_id();
    *out = std::move(response);
}

class HttpFetchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.Start()); }

    // Frames only: the runtime pumps the client; between frames the test waits on the client's sockets.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 500) {
        // The condition is tested before each frame, so nothing runs if it already holds, and once
        // more after the last one.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            client.WaitForActivity(10);
            runtime.Tick(DT);
        }
        return done();
    }

    engine::HttpRequest Get(const std::string& path) {
        engine::HttpRequest request;
        request.url = service.BaseUrl() + path;
        return request;
    }

    fakes::FakeService service;
    engine::Runtime runtime;
    engine::HttpClient client;
    std::optional<HttpResponse> response;
    std::thread::id resumedOn;
};

TEST_F(HttpFetchTest, AwaitedRequestResumesOnTheMainThreadWithTheReply) {
    service.On("GET", "/hello", FakeReply::Json(200, R"({"hi":true})").WithHeader("X-Served-By", "fake"));
    engine::StartTask(Collect(&client, Get("/hello"), &response, &resumedOn));
    ASSERT_TRUE(TickUntil([&] { return response.has_value(); }));
    // The test body does the ticking, so its own thread is the one the routine must resume on.
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(response->result, engine::HttpResult::Success);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, R"({"hi":true})");
    EXPECT_EQ(response->Header("X-Served-By"), "fake");
}

TEST_F(HttpFetchTest, EndingTheRoutineCancelsItsRequest) {
    service.On("GET", "/slow", FakeReply::NoAnswer());
    const auto handle = engine::StartTask(Collect(&client, Get("/slow"), &response, &resumedOn));
    // Waits until the service has the request, so that Stop meets a transfer in flight and not one
    // yet to begin.
    ASSERT_TRUE(TickUntil([&] { return service.RequestCount() == 1; }));
    EXPECT_EQ(client.ActiveCount(), 1u);

    engine::Routines::Stop(handle);
    EXPECT_EQ(client.ActiveCount(), 0u);
    // Ten more frames would let a wrongly surviving routine resume and fill in the response.
    for (int i = 0; i < 10; ++i) runtime.Tick(DT);
    EXPECT_FALSE(response);
}

}  // namespace
