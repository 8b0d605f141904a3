#pragma once
#include <string>
#include <vector>

#include "tests/fakes/FakeService.h"

namespace fakes {

// The language-model proxy on the credit service: one POST route in the chat-completions format, with
// builders for its reply shapes (a whole answer, a tool call, an event stream, the proxy's error).
class FakeChatProxy : public FakeService {
public:
    static constexpr const char* PATH = "/api/openai/v1/chat/completions";

    void OnCompletion(FakeReply reply) { On("POST", PATH, std::move(reply)); }
    void OnceCompletion(FakeReply reply) { OnceOn("POST", PATH, std::move(reply)); }

    static nlohmann::json TextAnswer(const std::string& content, int completionTokens = 9);
    static nlohmann::json ToolCallAnswer(const std::string& id, const std::string& name, const std::string& arguments,
                                         int completionTokens = 17);
    // "data: " lines of chunks carrying `parts` as content deltas, then "data: [DONE]" when `done`.
    static std::string Stream(const std::vector<std::string>& parts, bool done = true);
    static FakeReply ProxyError(int status, const std::string& msg);
};

}  // namespace fakes
