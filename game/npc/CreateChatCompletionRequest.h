/*
 * Holds the settings and messages of one chat request as plain data, which ToJson turns into the
 * body to send.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/npc/ChatFunction.h"
#include "game/npc/ChatMessage.h"

namespace OpenAI {

// A chat-completion request; absent members are left out of the body.
struct CreateChatCompletionRequest {
    std::string model;
    std::vector<ChatMessage> messages;
    // Being optional lets an explicit 0 be sent, which a plain number could not tell from unset.
    std::optional<double> temperature;
    std::optional<int> n;
    bool stream = false;
    std::vector<std::string> stop;
    std::optional<int> maxTokens;
    std::optional<double> presencePenalty;
    std::optional<double> frequencyPenalty;
    // String keys make this a JSON object; nlohmann would write a map with integer keys as an
    // array of pairs.
    std::map<std::string, double> logitBias;
    std::string user;
    std::string systemFingerprint;
    std::vector<ChatFunction> tools;
    std::optional<ToolChoice> toolChoice;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace OpenAI
