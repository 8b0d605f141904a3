/*
 * Passes links from a second start of the app to the running one through a socket file. The
 * listener receives them on its own thread and queues them for the main thread, so a test must run
 * that queue before a subscriber sees anything.
 */
#include "engine/os/DeepLinkSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "tests/support/TempDataDir.h"

namespace {
// The listener works on a thread of its own; its links reach the main-thread queue a moment later.
bool PumpUntil(const std::function<bool()>& done) {
    // At most 400 rounds of 5 ms, about two seconds, before giving up.
    for (int i = 0; i < 400 && !done(); ++i) {
        engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}
}  // namespace

class DeepLinkSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        id = engine::DeepLinkSource::Activated().Subscribe([this](std::string url) { links.push_back(std::move(url)); });
    }
    void TearDown() override {
        engine::DeepLinkSource::Activated().Unsubscribe(id);
        // The queue is shared by the whole process; clearing it keeps a leftover link from
        // reaching the next test.
        engine::MainThread::Clear();
    }
    testsupport::TempDataDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string socket = dir.File("links.sock");
    std::vector<std::string> links;
    int id = 0;
};

TEST_F(DeepLinkSourceTest, ASecondStartHandsItsLinkToTheListenerOnTheMainThread) {
    EXPECT_FALSE(engine::DeepLinkSource::SendToRunning(socket, "com.quill.zippytwirler://mini-game")) << "nobody listens yet";
    auto listener = engine::DeepLinkSource::Listener::Start(socket);
    ASSERT_NE(listener, nullptr);
    ASSERT_TRUE(engine::DeepLinkSource::SendToRunning(socket, "com.quill.zippytwirler://mini-game?slot"));
    // Holds even if the listener already has the link, because nothing has run the queue yet.
    EXPECT_TRUE(links.empty()) << "links are raised only by the main-thread queue";
    ASSERT_TRUE(PumpUntil([&] { return !links.empty(); }));
    EXPECT_EQ(links, std::vector<std::string>{"com.quill.zippytwirler://mini-game?slot"});
}

TEST_F(DeepLinkSourceTest, OnlyOneListenerHoldsTheSocketAndAStaleOneIsReplaced) {
    {
        auto first = engine::DeepLinkSource::Listener::Start(socket);
        ASSERT_NE(first, nullptr);
        std::string why;
        // The first listener is still alive in this scope, so a second one gets null and a reason.
        EXPECT_EQ(engine::DeepLinkSource::Listener::Start(socket, &why), nullptr);
        EXPECT_NE(why.find("another copy"), std::string::npos) << why;
    }
    // A copy killed mid-run leaves its socket file behind.
    std::ofstream(socket) << "";
    // The path is now taken by a file with no listener behind it, and Start must replace it
    // instead of reporting another copy.
    auto next = engine::DeepLinkSource::Listener::Start(socket);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(engine::DeepLinkSource::SendToRunning(socket, "com.quill.zippytwirler://shop_tailor?item=a"));
    ASSERT_TRUE(PumpUntil([&] { return !links.empty(); }));
}

TEST_F(DeepLinkSourceTest, AnOverlongLinkIsNeitherSentNorAccepted) {
    auto listener = engine::DeepLinkSource::Listener::Start(socket);
    ASSERT_NE(listener, nullptr);
    // One byte over the limit, the smallest length that must be refused.
    const std::string longLink(engine::DeepLinkSource::MAX_LINK_BYTES + 1, 'a');
    EXPECT_FALSE(engine::DeepLinkSource::SendToRunning(socket, longLink));
    EXPECT_FALSE(engine::DeepLinkSource::SendToRunning(socket, ""));
    ASSERT_TRUE(engine::DeepLinkSource::SendToRunning(socket, "after"));
    ASSERT_TRUE(PumpUntil([&] { return !links.empty(); }));
    // "after" arriving alone shows that neither the overlong nor the empty link got through ahead
    // of it.
    EXPECT_EQ(links, std::vector<std::string>{"after"});
}
