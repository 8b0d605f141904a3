/*
 * Builds a character's tool list at most once and hands the character to the chat manager when
 * talked to.
 */
#include "game/npc/OnlineNPC.h"

#include "game/npc/NpcManager.h"

namespace QuillFramework::NPC {

const std::vector<OpenAI::ChatFunction>& OnlineNPC::ChatFunctions() {
    // The flag marks the list as built, so an empty list is kept too.
    if (!built) {
        chatFunctions = BuildChatFunctions();
        built = true;
    }
    return chatFunctions;
}

void OnlineNPC::SetChatFunctions(std::vector<OpenAI::ChatFunction> functions) {
    if (built) return;
    chatFunctions = std::move(functions);
    built = true;
}

void OnlineNPC::Talk() {
    if (NpcManager::Instance) NpcManager::Instance->SetData(this);
}

}  // namespace QuillFramework::NPC
