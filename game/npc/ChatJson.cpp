/*
 * Reads optional members of a reply, tolerating a wrong type; Text builds on Member.
 */
#include "game/npc/ChatJson.h"

namespace OpenAI {

const nlohmann::json* ChatJson::Member(const nlohmann::json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(key);
    // The pointer leads into j, so it is valid only while j lives unchanged.
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

std::string ChatJson::Text(const nlohmann::json& j, std::string_view key) {
    const auto* m = Member(j, key);
    if (!m) return {};
    if (m->is_string()) return m->get<std::string>();
    if (m->is_number() || m->is_boolean()) return m->dump();
    return {};
}

}  // namespace OpenAI
