#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/npc/ChatMessage.h"

namespace OpenAI {

// An error the proxy or the model service reported.
struct ApiError {
    std::string message;
    std::string type;
    nlohmann::json param;
    nlohmann::json code;
};

// Token counts of a reply, kept as the text of each number.
struct Usage {
    std::string promptTokens;
    std::string completionTokens;
    std::string totalTokens;
};

// One answer of a reply: a whole message, or the delta of a streamed chunk.
struct ChatChoice {
    ChatMessage message;
    ChatMessage delta;
    std::optional<int> index;
    std::string finishReason;
    std::string logprobs;
};

// A chat-completion reply, or one chunk of a streamed reply.
struct CreateChatCompletionResponse {
    std::optional<ApiError> error;
    std::string warning;
    std::string model;
    std::string id;
    std::string object;
    int64_t created = 0;
    std::vector<ChatChoice> choices;
    Usage usage;
    std::string systemFingerprint;

    // An error reply: a top-level "error" (an object with "message", or a text) or "msg" member. None for
    // anything else, so an answer that merely mentions the word is read as an answer.
    static std::optional<ApiError> ErrorOf(const nlohmann::json& reply);
    static CreateChatCompletionResponse FromJson(const nlohmann::json& reply);
    // The first choice's text (message, else delta); empty when it has none.
    std::string FirstContent() const;
};

}  // namespace OpenAI
