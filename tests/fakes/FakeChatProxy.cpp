/*
 * Builds chat-completions bodies from its arguments alone, with no state, ready to be wrapped in a
 * FakeReply.
 */
#include "tests/fakes/FakeChatProxy.h"

namespace fakes {

nlohmann::json FakeChatProxy::TextAnswer(const std::string& content, int completionTokens) {
    // The extra braces around the choice make "choices" an array of one object. The total is
    // summed from its parts: the default 9 completion tokens give 20 + 9 = 29.
    return {{"id", "chatcmpl-1"},
            {"object", "chat.completion"},
            {"created", 1699896916},
            {"model", "gpt-4o-mini"},
            {"choices", {{{"index", 0}, {"message", {{"role", "assistant"}, {"content", content}}}, {"finish_reason", "stop"}}}},
            {"usage", {{"prompt_tokens", 20}, {"completion_tokens", completionTokens}, {"total_tokens", 20 + completionTokens}}}};
}

nlohmann::json FakeChatProxy::ToolCallAnswer(const std::string& id, const std::string& name, const std::string& arguments,
                                             int completionTokens) {
    // The arguments go in as a string, as the format has it, and are not parsed here, so a test
    // can pass malformed JSON too.
    nlohmann::json call = {{"id", id}, {"type", "function"}, {"function", {{"name", name}, {"arguments", arguments}}}};
    return {{"id", "chatcmpl-2"},
            {"object", "chat.completion"},
            {"model", "gpt-4o-mini"},
            {"choices",
             {{{"index", 0},
               {"message", {{"role", "assistant"}, {"content", nullptr}, {"tool_calls", {call}}}},
               {"finish_reason", "tool_calls"}}}},
            {"usage", {{"prompt_tokens", 82}, {"completion_tokens", completionTokens}, {"total_tokens", 82 + completionTokens}}}};
}

std::string FakeChatProxy::Stream(const std::vector<std::string>& parts, bool done) {
    std::string body;
    for (const auto& part : parts) {
        const nlohmann::json chunk = {{"id", "chatcmpl-3"},
                                      {"object", "chat.completion.chunk"},
                                      {"choices", {{{"index", 0}, {"delta", {{"content", part}}}, {"finish_reason", nullptr}}}}};
        // dump() escapes line breaks inside a part, so each event stays on one "data:" line and
        // the blank line ends it. It throws on invalid UTF-8, so a part must not end in the middle
        // of a character.
        body += "data: " + chunk.dump() + "\n\n";
    }
    if (done) body += "data: [DONE]\n\n";
    return body;
}

FakeReply FakeChatProxy::ProxyError(int status, const std::string& msg) { return FakeReply::JsonValue(status, {{"msg", msg}}); }

}  // namespace fakes
