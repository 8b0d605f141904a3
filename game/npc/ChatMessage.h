#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace OpenAI {

// One tool call of an assistant message: which tool, with which arguments (a JSON object as text).
struct FunctionCall {
    std::string toolCallId;
    std::string name;
    std::string arguments;

    nlohmann::ordered_json ToJson() const;
    static FunctionCall FromJson(const nlohmann::json& j);
};

// What a tool answered to one call.
struct FunctionResult {
    std::string toolCallId;
    std::string name;
    std::string value;
};

// One message of a conversation in the chat-completions format.
struct ChatMessage {
    std::string role;
    std::optional<std::string> content;
    std::vector<FunctionCall> toolCalls;
    std::string toolCallId;
    std::string name;

    ChatMessage() = default;
    ChatMessage(std::string role_, std::string content_) : role(std::move(role_)), content(std::move(content_)) {}
    // A "tool" message carrying a tool's result.
    explicit ChatMessage(const FunctionResult& result);

    // Absent members are left out.
    nlohmann::ordered_json ToJson() const;
    static ChatMessage FromJson(const nlohmann::json& j);
};

}  // namespace OpenAI
