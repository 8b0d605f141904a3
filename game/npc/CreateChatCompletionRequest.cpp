/*
 * Builds the JSON body of a chat request in a fixed member order. The messages array and the
 * stream flag are written in every case, the rest when they hold something.
 */
#include "game/npc/CreateChatCompletionRequest.h"

namespace OpenAI {

nlohmann::ordered_json CreateChatCompletionRequest::ToJson() const {
    nlohmann::ordered_json j;
    if (!model.empty()) j["model"] = model;
    // ordered_json keeps its members in a vector, so adding a key can move them and leave this
    // reference dangling; list is therefore filled before the next key goes in. Starting from
    // array() makes an empty list come out as [] and not null.
    auto& list = j["messages"] = nlohmann::ordered_json::array();
    for (const auto& m : messages) list.push_back(m.ToJson());
    if (temperature) j["temperature"] = *temperature;
    if (n) j["n"] = *n;
    j["stream"] = stream;
    if (!stop.empty()) j["stop"] = stop;
    if (maxTokens) j["max_tokens"] = *maxTokens;
    if (presencePenalty) j["presence_penalty"] = *presencePenalty;
    if (frequencyPenalty) j["frequency_penalty"] = *frequencyPenalty;
    if (!logitBias.empty()) j["logit_bias"] = logitBias;
    if (!user.empty()) j["user"] = user;
    if (!systemFingerprint.empty()) j["system_fingerprint"] = systemFingerprint;
    if (!tools.empty()) {
        auto& t = j["tools"] = nlohmann::ordered_json::array();
        for (const auto& tool : tools) t.push_back(tool.ToJson());
    }
    if (toolChoice) j["tool_choice"] = toolChoice->ToJson();
    return j;
}

}  // namespace OpenAI
