/*
 * Reads a chat session from the configuration folder in `path` and writes it to the data folder.
 * Start does the loading, so `path` must be set before it runs, as NpcManager::Start does.
 */
#include "game/npc/LLMModel.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace QuillFramework::NPC {

void LLMModel::Start() { LoadConfiguration(); }

void LLMModel::LoadConfiguration() {
    const auto text = engine::Files::ReadResource(path + "/config.json");
    // A missing file becomes JSON null and malformed text a discarded value; neither is an object,
    // so both end in the error below and leave currentSession as it was.
    const auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        engine::Log::Error("Could not read the chat configuration " + path + "/config.json");
        return;
    }
    currentSession = Session::FromJson(j);
}

bool LLMModel::SaveJson() const {
    const auto slash = path.find_last_of('/');
    // The last part of the path: "a/b/Shop" gives "Shop.json".
    const std::string name = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".json";
    std::string error;
    if (!engine::Files::WriteAtomic(engine::Files::Join(engine::Files::DataPath(), name), currentSession.ToJson().dump(2), &error)) {
        engine::Log::Error("Could not save the chat session: " + engine::Log::Escape(error));
        return false;
    }
    return true;
}

}  // namespace QuillFramework::NPC
