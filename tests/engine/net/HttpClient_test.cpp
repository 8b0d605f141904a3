/*
 * Checks the rule that decides from a URL alone whether a bearer token may be sent to it. No
 * client is created and nothing is sent, since the rule is a static function.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"

namespace {

struct BearerCase {
    const char* url;
    bool allowed;
};

void PrintTo(const BearerCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class BearerRuleTest : public ::testing::TestWithParam<BearerCase> {};

TEST_P(BearerRuleTest, OnlyHttpsOrLoopbackMayReceiveAToken) {
    EXPECT_EQ(engine::HttpClient::MayCarryBearer(GetParam().url), GetParam().allowed) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Addresses, BearerRuleTest,
                         ::testing::Values(BearerCase{"https://credit.example.com/v1/credit/get-balance", true},
                                           BearerCase{"HTTPS://credit.example.com/", true},
                                           BearerCase{"http://127.0.0.1:8080/v1", true},
                                           BearerCase{"http://127.200.3.4/", true},
                                           BearerCase{"http://[::1]:9000/", true},
                                           BearerCase{"http://credit.example.com/v1", false},
                                           BearerCase{"http://localhost:8080/", false},
                                           BearerCase{"http://128.0.0.1/", false},
                                           BearerCase{"http://127.0.0.1.example.com/", false},
                                           BearerCase{"http://[::2]/", false},
                                           BearerCase{"ftp://127.0.0.1/", false},
                                           BearerCase{"file:///etc/passwd", false},
                                           BearerCase{"", false}));

}  // namespace
