/*
 * Converts a chat session between JSON and the Session structs. FromJson starts from a default
 * Session and fills it through Read, so a partial or partly mistyped configuration still loads.
 * ToJson uses ordered_json, which keeps the members in the order written here. The key names in
 * both functions must agree for a saved session to be read back.
 */
#include "game/npc/NpcSession.h"

namespace QuillFramework::NPC {
namespace {
using json = nlohmann::json;

// Leaves out untouched when j is not an object or the key is missing or null. The conversion
// finishes before the assignment, so a mistyped value, such as text where T is a number, throws
// without having changed the field.
template <typename T>
void Read(const json& j, const char* key, T& out) {
    if (!j.is_object()) return;
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const json::exception&) {
        // Mistyped: keep the default.
    }
}
}  // namespace

Session Session::FromJson(const json& j) {
    Session s;
    Read(j, "id", s.id);
    // value() throws on anything but an object, hence the test before it; the default covers a
    // missing key. A mask of 5 gets through here, but Read then ignores it and the same test below
    // puts empty objects in place of its parts.
    const json mask = j.is_object() ? j.value("mask", json::object()) : json::object();
    Read(mask, "context", s.mask.context);
    Read(mask, "lang", s.mask.lang);
    Read(mask, "builtin", s.mask.builtin);
    Read(mask, "createdAt", s.mask.createdAt);
    Read(mask, "id", s.mask.id);
    const json mc = mask.is_object() ? mask.value("modelConfig", json::object()) : json::object();
    auto& m = s.mask.modelConfig;
    Read(mc, "model", m.model);
    Read(mc, "temperature", m.temperature);
    Read(mc, "presence_penalty", m.presence_penalty);
    Read(mc, "frequency_penalty", m.frequency_penalty);
    Read(mc, "top_p", m.top_p);
    Read(mc, "streaming", m.streaming);
    Read(mc, "stop", m.stop);
    Read(mc, "maxToken", m.maxToken);
    Read(mc, "logit_bias", m.logit_bias);
    const json data = mask.is_object() ? mask.value("data", json::object()) : json::object();
    auto& d = s.mask.data;
    // The first pair fixes the element type of this list, so a field added here must have the same
    // type as d.name; others need a Read of their own.
    for (auto [key, field] : {std::pair{"name", &d.name}, {"profession", &d.profession}, {"region", &d.region},
                              {"description", &d.description}, {"knowledge", &d.knowledge},
                              {"personalities", &d.personalities}, {"role", &d.role}, {"iconPath", &d.iconPath}})
        Read(data, key, *field);
    Read(data, "limit", d.limit);
    Read(data, "score", d.score);
    Read(data, "options", d.options);
    Read(data, "memory", d.memory);
    const json stat = j.is_object() ? j.value("stat", json::object()) : json::object();
    Read(stat, "tokenCount", s.stat.tokenCount);
    Read(stat, "workCount", s.stat.workCount);
    Read(stat, "charCount", s.stat.charCount);
    // Anything but an array leaves the history empty. The messages keep their order, which is the
    // order of the conversation.
    if (j.is_object() && j.contains("messages") && j["messages"].is_array())
        for (const auto& message : j["messages"]) s.messages.push_back(OpenAI::ChatMessage::FromJson(message));
    return s;
}

nlohmann::ordered_json Session::ToJson() const {
    const auto& m = mask.modelConfig;
    // Starting from an array makes a session without messages save [] and not null.
    nlohmann::ordered_json messagesJson = nlohmann::ordered_json::array();
    for (const auto& message : messages) messagesJson.push_back(message.ToJson());
    // nlohmann takes a braced list for an object when each of its elements is a pair that begins
    // with a string, and for an array otherwise. Every entry must therefore stay a {key, value}
    // pair, or the whole level around it turns into an array.
    return {{"id", id},
            {"mask",
             {{"data", {{"name", mask.data.name}, {"profession", mask.data.profession}, {"region", mask.data.region}}},
              {"context", mask.context},
              {"modelConfig",
               {{"model", m.model}, {"temperature", m.temperature}, {"presence_penalty", m.presence_penalty},
                {"frequency_penalty", m.frequency_penalty}, {"top_p", m.top_p}, {"streaming", m.streaming},
                {"stop", m.stop}, {"maxToken", m.maxToken}, {"logit_bias", m.logit_bias}}},
              {"lang", mask.lang},
              {"builtin", mask.builtin},
              {"createdAt", mask.createdAt},
              {"id", mask.id}}},
            {"stat", {{"tokenCount", stat.tokenCount}, {"workCount", stat.workCount}, {"charCount", stat.charCount}}},
            {"messages", messagesJson}};
}

}  // namespace QuillFramework::NPC
