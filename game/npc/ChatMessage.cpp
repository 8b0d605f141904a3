/*
 * Converts chat messages and their tool calls to and from the chat-completions JSON. Reading goes
 * through ChatJson, so missing or mistyped members come out empty instead of failing.
 */
#include "game/npc/ChatMessage.h"

#include "game/npc/ChatJson.h"

namespace OpenAI {

nlohmann::ordered_json FunctionCall::ToJson() const {
    return {{"id", toolCallId}, {"type", "function"}, {"function", {{"name", name}, {"arguments", arguments}}}};
}

FunctionCall FunctionCall::FromJson(const nlohmann::json& j) {
    FunctionCall call;
    call.toolCallId = ChatJson::Text(j, "id");
    if (const auto* function = ChatJson::Member(j, "function"); function && function->is_object()) {
        call.name = ChatJson::Text(*function, "name");
        // Expects the arguments as JSON text; an object here would read as empty.
        call.arguments = ChatJson::Text(*function, "arguments");
    }
    return call;
}

ChatMessage::ChatMessage(const FunctionResult& result)
    : role("tool"), content(result.value), toolCallId(result.toolCallId), name(result.name) {}

nlohmann::ordered_json ChatMessage::ToJson() const {
    nlohmann::ordered_json j;
    j["role"] = role;
    // Tests presence, not length: an empty string is written as "", while a message that only
    // calls tools has no content key.
    if (content) j["content"] = *content;
    if (!toolCalls.empty()) {
        // calls refers into the vector behind j, so it must be filled before another key is added.
        auto& calls = j["tool_calls"] = nlohmann::ordered_json::array();
        for (const auto& call : toolCalls) calls.push_back(call.ToJson());
    }
    if (!toolCallId.empty()) j["tool_call_id"] = toolCallId;
    if (!name.empty()) j["name"] = name;
    return j;
}

ChatMessage ChatMessage::FromJson(const nlohmann::json& j) {
    ChatMessage m;
    // Anything but an object gives a message with an empty role.
    if (!j.is_object()) return m;
    m.role = ChatJson::Text(j, "role");
    if (const auto* c = ChatJson::Member(j, "content"); c && c->is_string()) m.content = c->get<std::string>();
    if (const auto* calls = ChatJson::Member(j, "tool_calls"); calls && calls->is_array())
        for (const auto& call : *calls) m.toolCalls.push_back(FunctionCall::FromJson(call));
    m.toolCallId = ChatJson::Text(j, "tool_call_id");
    m.name = ChatJson::Text(j, "name");
    return m;
}

}  // namespace OpenAI
