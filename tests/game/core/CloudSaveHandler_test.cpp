/*
 * Feeds reply texts straight to CloudSaveHandler::ReadLoadReply, with no network, and checks that
 * it tells apart a stored record, no stored copy and a refusal. Reply starts from the JSON of a
 * default record and lets a case alter it, so a refusal can be put down to that one change.
 */
#include "game/core/CloudSaveHandler.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/GameDataJson.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::CloudSaveHandler;

namespace {
std::string Reply(const std::function<void(nlohmann::ordered_json&)>& change) {
    nlohmann::ordered_json record = GameDataJson::ToJson(GameData{});
    change(record);
    // Wraps the changed record as the data of a single list entry, the shape a load reply has.
    return nlohmann::ordered_json::array({{{"data", record}}}).dump();
}
}  // namespace

TEST(CloudSaveReply, AnEmptyListIsNoCopyAndASoundEntryIsTheRecord) {
    const auto none = CloudSaveHandler::ReadLoadReply("[]");
    // An empty list is a success without data, so a caller must test data as well as ok() before
    // using the record.
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.data);
    const auto found = CloudSaveHandler::ReadLoadReply(Reply([](auto& r) { r["goldenTrash"] = 7; }));
    ASSERT_TRUE(found.ok()) << found.error;
    EXPECT_EQ(found.data->goldenTrash, 7);
}

struct BadReply {
    const char* name;
    std::string body;
};
void PrintTo(const BadReply& c, std::ostream* os) { *os << c.name; }

class CloudSaveBadReplyTest : public ::testing::TestWithParam<BadReply> {};

TEST_P(CloudSaveBadReplyTest, IsRefusedWithAReason) {
    const auto result = CloudSaveHandler::ReadLoadReply(GetParam().body);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.data);
}

// The oversized body is only blanks between two brackets, two bytes over the limit. As JSON it is
// an empty list, which would count as no stored copy, so the size alone must cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Replies, CloudSaveBadReplyTest,
    ::testing::Values(BadReply{"NotJson", "<html>"}, BadReply{"AnObjectNotAList", R"({"data":{}})"},
                      BadReply{"AnEntryWithoutData", R"([{"id":"x"}])"}, BadReply{"WrongType", Reply([](auto& r) { r["stellarJade"] = "lots"; })},
                      BadReply{"NegativeJade", Reply([](auto& r) { r["stellarJade"] = -5; })},
                      BadReply{"NegativeTickets", Reply([](auto& r) { r["miniGameTicket"] = -1; })},
                      BadReply{"ZeroOfAnItem", Reply([](auto& r) {
                                   r["obtainedItems"] = nlohmann::ordered_json::array({{{"itemID", "a"}, {"quantity", 0}, {"itemType", 0}}});
                               })},
                      BadReply{"HistoryOverItsCap", Reply([](auto& r) {
                                   auto entry = nlohmann::ordered_json::object();
                                   r["gachaHistory"] = nlohmann::ordered_json::array();
                                   // The loop runs while i is at most the cap, so it adds one
                                   // entry more than allowed: a cap of 100 would give 101.
                                   for (int i = 0; i <= GameData::GACHA_HISTORY_MAX; ++i) r["gachaHistory"].push_back(entry);
                               })},
                      BadReply{"Oversized", "[" + std::string(CloudSaveHandler::MAX_REPLY_BYTES, ' ') + "]"}));
