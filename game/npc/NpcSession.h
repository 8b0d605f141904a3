#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/npc/ChatMessage.h"

namespace QuillFramework::NPC {

// The model settings of a chat session.
struct ModelConfig {
    std::string model;
    double temperature = 1;
    double presence_penalty = 0;
    double frequency_penalty = 0;
    double top_p = 1;
    bool streaming = false;
    std::vector<std::string> stop;
    int maxToken = 0;
    std::map<std::string, double> logit_bias;
};

// Who the character is; kept with the session, not read by the chat.
struct NPCData {
    std::string name, profession, region, description, knowledge, personalities, role, iconPath;
    int limit = 0, score = 0, options = 0;
    std::map<std::string, std::vector<std::string>> memory;
};

// The session's mask: model settings and the context texts ("Memory", "InstructionSummarize").
struct Mask {
    NPCData data;
    std::map<std::string, std::string> context;
    ModelConfig modelConfig;
    std::string lang;
    bool builtin = false;
    int64_t createdAt = 0;
    int64_t id = 0;
};

// Counters kept with a session; not used.
struct Stat {
    int tokenCount = 0, workCount = 0, charCount = 0;
};

// A chat session as the shipped configuration describes it; `messages` is the live history.
struct Session {
    std::string id;
    Mask mask;
    Stat stat;
    std::vector<OpenAI::ChatMessage> messages;

    // Missing or mistyped members keep their defaults.
    static Session FromJson(const nlohmann::json& j);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace QuillFramework::NPC
