/*
 * Calls a tool with argument text and checks the JSON text that comes back. Arguments are matched
 * by name, converted to each parameter's type and passed to the callback in declaration order; a
 * failure becomes an Error object, or goes to a handler when one is given.
 */
#include "game/npc/FunctionInvoker.h"

#include <gtest/gtest.h>

using namespace OpenAI;
using Kind = ParameterType::Kind;

namespace {

// A tool with one parameter of each interesting kind; it answers with what it was given.
ChatFunction Echo() {
    ChatFunction t;
    t.name = "Echo";
    t.parameters = {{ParameterType::Of(Kind::String), "text", false, "", {}},
                    {ParameterType::Of(Kind::UInt8), "level", true, "", 3},
                    {ParameterType::EnumOf({"Red", "Blue"}), "colour", true, "", "Red"},
                    {ParameterType::ArrayOf(ParameterType::Of(Kind::Int32)), "numbers", true, "", nlohmann::json::array()}};
    // Wrapping the vector gives a JSON array in parameter order, so the expected answers show the
    // defaults filled in and the types after conversion.
    t.callback = [](const std::vector<nlohmann::json>& a) { return nlohmann::json(a); };
    return t;
}

struct InvokeCase {
    const char* name;
    const char* arguments;
    const char* answer;
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }
class FunctionInvokerTest : public testing::TestWithParam<InvokeCase> {};
TEST_P(FunctionInvokerTest, ConvertsOrSaysWhatIsWrong) {
    EXPECT_EQ(FunctionInvoker::InvokeAsync(Echo(), GetParam().arguments), GetParam().answer);
}
// Conversion works both ways, 5 becoming "5" for text and "9" becoming 9 for level. 300 does not
// fit UInt8, which the message calls Byte. For a bad array element the message names the element
// and its type, x and Int32, not the whole array.
INSTANTIATE_TEST_SUITE_P(
    Calls, FunctionInvokerTest,
    testing::Values(
        InvokeCase{"AllGiven", R"({"text":"hi","level":7,"colour":"Blue","numbers":[1,2]})", R"(["hi",7,"Blue",[1,2]])"},
        InvokeCase{"OptionalsDefault", R"({"text":"hi"})", R"(["hi",3,"Red",[]])"},
        InvokeCase{"NumberAsText", R"({"text":5,"level":"9"})", R"(["5",9,"Red",[]])"},
        InvokeCase{"RequiredMissing", R"({"level":1})", R"({"Error":"You must provide a value for the required parameter 'text'."})"},
        InvokeCase{"OutOfRange", R"({"text":"a","level":300})", R"({"Error":"Value '300' is not valid for parameter 'level'. Expected type: 'Byte'."})"},
        InvokeCase{"NotAMember", R"({"text":"a","colour":"Green"})", R"({"Error":"Value 'Green' is not a valid enum member for parameter 'colour'."})"},
        InvokeCase{"BadElement", R"({"text":"a","numbers":[1,"x"]})", R"({"Error":"Value 'x' is not valid for parameter 'numbers'. Expected type: 'Int32'."})"},
        InvokeCase{"NotAnObject", R"(["text"])", R"({"Error":"Object reference not set to an instance of an object."})"}),
    [](const auto& p) { return std::string(p.param.name); });

// The handler gets the bare message, and the returned text no longer tells that anything failed.
TEST(FunctionInvoker, WithAnErrorHandlerTheFailureGoesThereAndTheAnswerIsSuccess) {
    std::string seen;
    EXPECT_EQ(FunctionInvoker::InvokeAsync(Echo(), "{}", [&](const std::string& m) { seen = m; }), R"({"IsSuccess":true})");
    EXPECT_EQ(seen, "You must provide a value for the required parameter 'text'.");
}

// A null result stands for a method that returns nothing; an exception's text becomes the Error
// value.
TEST(FunctionInvoker, AMethodWithoutResultIsSuccessAndAThrowingOneAnError) {
    ChatFunction quiet;
    quiet.callback = [](const std::vector<nlohmann::json>&) { return nlohmann::json(); };
    EXPECT_EQ(FunctionInvoker::InvokeAsync(quiet, "{}"), R"({"IsSuccess":true})");
    ChatFunction broken;
    broken.callback = [](const std::vector<nlohmann::json>&) -> nlohmann::json { throw std::runtime_error("no gifts left"); };
    EXPECT_EQ(FunctionInvoker::InvokeAsync(broken, "{}"), R"({"Error":"no gifts left"})");
}

}  // namespace
