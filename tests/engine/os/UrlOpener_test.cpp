/*
 * Exercises engine::UrlOpener: what Open returns and records with no handler set, how a handler's
 * result becomes Open's result, and how Origin shortens an address. The handler and the list of
 * opened addresses are static and outlive a single test, so the first test resets both before it
 * opens anything.
 */
#include "engine/os/UrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, HeadlessRecordsWithoutStartingABrowser) {
    engine::UrlOpener::SetHandler({});
    engine::UrlOpener::ClearOpened();
    EXPECT_TRUE(engine::UrlOpener::Open("https://example.test/privacy"));
    // An empty address is refused and leaves no record, which is why the size checked below is 1
    // after two calls.
    EXPECT_FALSE(engine::UrlOpener::Open(""));
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "https://example.test/privacy");
}

TEST(UrlOpener, AScriptedHandlerGivesTheAnswer) {
    std::string seen;
    engine::UrlOpener::SetHandler([&](const std::string& url) {
        seen = url;
        return false;
    });
    EXPECT_FALSE(engine::UrlOpener::Open("file:///tmp/page.html"));
    EXPECT_EQ(seen, "file:///tmp/page.html");
    // The handler holds a reference to the local `seen`, so it has to be replaced before this test
    // returns.
    engine::UrlOpener::SetHandler({});
}

struct OriginCase {
    const char* url;
    const char* origin;
};
class UrlOriginTest : public testing::TestWithParam<OriginCase> {};
TEST_P(UrlOriginTest, DropsPathAndQuery) { EXPECT_EQ(engine::UrlOpener::Origin(GetParam().url), GetParam().origin); }
// The last two cases put line breaks in the address: each comes back as a visible backslash
// escape, so the result stays on one line.
INSTANTIATE_TEST_SUITE_P(Urls, UrlOriginTest,
                         testing::Values(OriginCase{"https://h.test/a?code=x", "https://h.test"},
                                         OriginCase{"https://h.test", "https://h.test"},
                                         OriginCase{"app://login-callback/?code=1", "app://login-callback"},
                                         OriginCase{"no-scheme?x=1", "no-scheme"},
                                         OriginCase{"https://h.test\n[error] forged/a", "https://h.test\\n[error] forged"},
                                         OriginCase{"no-scheme\r\n[error] forged", "no-scheme\\r\\n[error] forged"}));

}  // namespace
