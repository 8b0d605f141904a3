/*
 * Reads a parsed chat reply, or one chunk of a streamed one, into plain structs. FromJson asks
 * ErrorOf for a reported error and still reads the other members afterwards, so a response can
 * carry both an error and choices. FirstContent then takes the text from the choices gathered.
 */
#include "game/npc/CreateChatCompletionResponse.h"

#include "game/npc/ChatJson.h"

namespace OpenAI {

std::optional<ApiError> CreateChatCompletionResponse::ErrorOf(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    // "msg" wins over "error" and fills just the message. A value that is not a string is shown as
    // its JSON text, so an object appears in full.
    if (const auto* msg = ChatJson::Member(reply, "msg")) {
        ApiError e;
        e.message = msg->is_string() ? msg->get<std::string>() : msg->dump();
        return e;
    }
    const auto* error = ChatJson::Member(reply, "error");
    if (!error) return std::nullopt;
    ApiError e;
    if (error->is_object()) {
        e.message = ChatJson::Text(*error, "message");
        e.type = ChatJson::Text(*error, "type");
        // param and code are kept as JSON of whatever type arrived and stay null when absent.
        if (const auto* p = ChatJson::Member(*error, "param")) e.param = *p;
        if (const auto* c = ChatJson::Member(*error, "code")) e.code = *c;
    } else {
        e.message = error->is_string() ? error->get<std::string>() : error->dump();
    }
    // An error without a text of its own still counts as an error; the fallback keeps its message
    // from being empty.
    if (e.message.empty()) e.message = "The chat service reported an error.";
    return e;
}

CreateChatCompletionResponse CreateChatCompletionResponse::FromJson(const nlohmann::json& reply) {
    CreateChatCompletionResponse r;
    // Anything but an object gives the default response, with neither an error nor choices.
    if (!reply.is_object()) return r;
    r.error = ErrorOf(reply);
    r.warning = ChatJson::Text(reply, "warning");
    r.model = ChatJson::Text(reply, "model");
    r.id = ChatJson::Text(reply, "id");
    r.object = ChatJson::Text(reply, "object");
    // The type is tested first because get would throw on a string; a "created" of "12" leaves 0.
    if (const auto* c = ChatJson::Member(reply, "created"); c && c->is_number_integer()) r.created = c->get<int64_t>();
    if (const auto* choices = ChatJson::Member(reply, "choices"); choices && choices->is_array()) {
        for (const auto& c : *choices) {
            ChatChoice choice;
            // Both forms are looked for in each choice, so whole replies and chunks share this
            // code and FirstContent sorts them out.
            if (const auto* m = ChatJson::Member(c, "message")) choice.message = ChatMessage::FromJson(*m);
            if (const auto* d = ChatJson::Member(c, "delta")) choice.delta = ChatMessage::FromJson(*d);
            if (const auto* i = ChatJson::Member(c, "index"); i && i->is_number_integer()) choice.index = i->get<int>();
            choice.finishReason = ChatJson::Text(c, "finish_reason");
            choice.logprobs = ChatJson::Text(c, "logprobs");
            r.choices.push_back(std::move(choice));
        }
    }
    if (const auto* u = ChatJson::Member(reply, "usage")) {
        r.usage.promptTokens = ChatJson::Text(*u, "prompt_tokens");
        r.usage.completionTokens = ChatJson::Text(*u, "completion_tokens");
        r.usage.totalTokens = ChatJson::Text(*u, "total_tokens");
    }
    r.systemFingerprint = ChatJson::Text(reply, "system_fingerprint");
    return r;
}

std::string CreateChatCompletionResponse::FirstContent() const {
    if (choices.empty()) return {};
    const auto& c = choices.front();
    // Presence decides here, not length: an empty message content is returned as it is, and the
    // delta is used when the message has no content at all.
    if (c.message.content) return *c.message.content;
    return c.delta.content.value_or("");
}

}  // namespace OpenAI
