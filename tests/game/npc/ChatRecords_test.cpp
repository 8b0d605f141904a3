/*
 * Pins down the exact JSON that chat requests, tool choices and parameter schemas produce, and
 * what the response reader takes back out of a reply. Written records are compared as dumped text,
 * so member order counts as much as the values. The schema and error checks run over tables whose
 * rows pair an input with its expected result. Nothing goes over a network: records are built by
 * hand or parsed from literals.
 */
#include <gtest/gtest.h>

#include "game/npc/CreateChatCompletionRequest.h"
#include "game/npc/CreateChatCompletionResponse.h"

using namespace OpenAI;
using Kind = ParameterType::Kind;

namespace {

// The stream member is written although the test never sets it, while the unset tools and tool
// choice leave no member behind. Since the whole text is compared, moving max_tokens before stream
// would fail here.
TEST(ChatRequestWriter, LeavesOutWhatIsAbsentAndNamesMembersInSnakeCase) {
    CreateChatCompletionRequest r;
    r.model = "gpt-4o-mini";
    r.messages = {ChatMessage("system", "Be kind."), ChatMessage("user", "Hi")};
    r.maxTokens = 100;
    r.frequencyPenalty = 0.5;
    const auto j = r.ToJson();
    EXPECT_EQ(j.dump(), R"({"model":"gpt-4o-mini","messages":[{"role":"system","content":"Be kind."},{"role":"user","content":"Hi"}],"stream":false,"max_tokens":100,"frequency_penalty":0.5})");
    EXPECT_FALSE(j.contains("tools"));
    EXPECT_FALSE(j.contains("tool_choice"));
}

TEST(ChatRequestWriter, WritesToolsToolCallsAndToolResults) {
    ChatFunction tool;
    tool.name = "GiveGift";
    tool.description = "Give player a gift";
    // The third value marks a parameter as optional and the last is its default: dialogue is
    // required and has none, count may be left out and has 1.
    tool.parameters = {{ParameterType::Of(Kind::String), "dialogue", false, "What to say", {}},
                       {ParameterType::Of(Kind::Int32), "count", true, "", 1}};
    CreateChatCompletionRequest r;
    r.tools = {tool};
    r.toolChoice = ToolChoice::Named("GiveGift");
    ChatMessage call("assistant", "");
    // The constructor was given an empty text; the reset makes the content absent, and the
    // expected message below has no content member at all.
    call.content.reset();
    call.toolCalls = {{"call_1", "GiveGift", R"({"dialogue":"here"})"}};
    r.messages = {call, ChatMessage(FunctionResult{"call_1", "GiveGift", R"({"IsSuccess":true})"})};
    const auto j = r.ToJson();
    // With an empty description, count gets Default in its schema, and being optional it is
    // missing from the required list.
    EXPECT_EQ(j["tools"][0].dump(),
              R"({"type":"function","function":{"name":"GiveGift","description":"Give player a gift","parameters":{"type":"object","properties":{"dialogue":{"type":"string","description":"What to say"},"count":{"type":"integer","description":"Default"}},"required":["dialogue"]}}})");
    EXPECT_EQ(j["tool_choice"].dump(), R"({"type":"function","function":{"name":"GiveGift"}})");
    // Arguments travel as text that holds JSON, not as a nested object, which is why their quotes
    // are escaped in the dump.
    EXPECT_EQ(j["messages"][0].dump(), R"({"role":"assistant","tool_calls":[{"id":"call_1","type":"function","function":{"name":"GiveGift","arguments":"{\"dialogue\":\"here\"}"}}]})");
    EXPECT_EQ(j["messages"][1].dump(), R"({"role":"tool","content":"{\"IsSuccess\":true}","tool_call_id":"call_1","name":"GiveGift"})");
}

TEST(ChatRequestWriter, SharedToolChoicesAreText) {
    EXPECT_EQ(ToolChoice::Auto.ToJson().dump(), R"("auto")");
    EXPECT_EQ(ToolChoice::None.ToJson().dump(), R"("none")");
    EXPECT_EQ(ToolChoice::Required.ToJson().dump(), R"("required")");
}

struct SchemaCase {
    ParameterType type;
    const char* description;
    const char* schema;
};
class ParameterSchemaTest : public testing::TestWithParam<SchemaCase> {};
// Some kinds carry a fixed note that wins over the caller's description: UInt8 with "n" yields the
// 0 to 255 range and the "n" vanishes. Int32, the enum and the array keep the description they are
// given, and the Boolean row shows an empty one turning into Default.
TEST_P(ParameterSchemaTest, TypeThenItsNoteOrTheDescription) {
    EXPECT_EQ(GetParam().type.Schema(GetParam().description).dump(), GetParam().schema);
}
INSTANTIATE_TEST_SUITE_P(
    Types, ParameterSchemaTest,
    testing::Values(SchemaCase{ParameterType::Of(Kind::Boolean), "", R"({"type":"boolean","description":"Default"})"},
                    SchemaCase{ParameterType::Of(Kind::UInt8), "n", R"({"type":"integer","description":"8-bit unsigned integer from 0 to 255"})"},
                    SchemaCase{ParameterType::Of(Kind::Int16), "n", R"({"type":"integer","description":"16-bit signed integer from -32,768 to 32,767"})"},
                    SchemaCase{ParameterType::Of(Kind::UInt64), "n", R"({"type":"integer","description":"unsigned integer, greater than or equal to 0"})"},
                    SchemaCase{ParameterType::Of(Kind::Int32), "how many", R"({"type":"integer","description":"how many"})"},
                    SchemaCase{ParameterType::Of(Kind::Double), "x", R"({"type":"number","description":"floating point number"})"},
                    SchemaCase{ParameterType::Of(Kind::Char), "", R"({"type":"string","description":"single character"})"},
                    SchemaCase{ParameterType::Of(Kind::Guid), "", R"({"type":"string","description":"GUID with hyphens"})"},
                    SchemaCase{ParameterType::EnumOf({"Red", "Blue"}), "colour", R"({"type":"string","description":"colour","enum":["Red","Blue"]})"},
                    SchemaCase{ParameterType::ArrayOf(ParameterType::Of(Kind::String)), "answers",
                               R"({"type":"array","description":"answers","items":{"type":"string","description":"Default"}})"}));

struct ErrorCase {
    const char* name;
    const char* reply;
    const char* message;  // null: not an error reply
};
// GoogleTest finds this overload through the type's namespace and prints the row's name on a
// failure instead of its raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
class ErrorReplyTest : public testing::TestWithParam<ErrorCase> {};
// A null message means that ErrorOf must return nothing. The lookup has to go by top-level members
// and not search the text: an answer whose content says error is still an answer, and an error
// member that is null counts as none.
TEST_P(ErrorReplyTest, OnlyATopLevelErrorOrMsgIsAnError) {
    const auto e = CreateChatCompletionResponse::ErrorOf(nlohmann::json::parse(GetParam().reply));
    if (!GetParam().message) {
        EXPECT_FALSE(e);
    } else {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->message, GetParam().message);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Replies, ErrorReplyTest,
    testing::Values(ErrorCase{"ProxyMsg", R"({"msg":"Insufficient credit"})", "Insufficient credit"},
                    ErrorCase{"ServiceError", R"({"error":{"message":"Incorrect API key provided","type":"invalid_request_error"}})", "Incorrect API key provided"},
                    ErrorCase{"ErrorText", R"({"error":"rate limited"})", "rate limited"},
                    ErrorCase{"AnswerMentioningError", R"({"choices":[{"message":{"role":"assistant","content":"No error here, an error there"}}]})", nullptr},
                    ErrorCase{"NullError", R"({"error":null,"choices":[]})", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

// A null content reads as absent, not as empty text. The arguments lose one level of escaping in
// parsing but stay a string, and the completion count 17 comes back as the text "17", while
// created stays a number.
TEST(ChatResponseReader, ReadsChoicesToolCallsAndUsageAsText) {
    const auto r = CreateChatCompletionResponse::FromJson(nlohmann::json::parse(R"({
        "id":"chatcmpl-abc123","created":1699896916,"model":"gpt-4o-mini",
        "choices":[{"index":0,"message":{"role":"assistant","content":null,
            "tool_calls":[{"id":"call_abc123","type":"function","function":{"name":"get_weather","arguments":"{\"location\":\"Boston\"}"}}]},
            "finish_reason":"tool_calls"}],
        "usage":{"prompt_tokens":82,"completion_tokens":17,"total_tokens":99}})"));
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.created, 1699896916);
    ASSERT_EQ(r.choices.size(), 1u);
    EXPECT_FALSE(r.choices[0].message.content);
    ASSERT_EQ(r.choices[0].message.toolCalls.size(), 1u);
    EXPECT_EQ(r.choices[0].message.toolCalls[0].toolCallId, "call_abc123");
    EXPECT_EQ(r.choices[0].message.toolCalls[0].arguments, R"({"location":"Boston"})");
    EXPECT_EQ(r.usage.completionTokens, "17");
    EXPECT_EQ(r.choices[0].finishReason, "tool_calls");
}

}  // namespace
