#pragma once
#include <vector>

#include "game/npc/ChatFunction.h"
#include "game/npc/Npc.h"

namespace QuillFramework::NPC {

// A character that answers through the language model and may offer tools (its own methods).
class OnlineNPC : public Npc {
public:
    // Built on first use and kept; a list set before that replaces what would be built.
    const std::vector<OpenAI::ChatFunction>& ChatFunctions();
    void SetChatFunctions(std::vector<OpenAI::ChatFunction> functions);

    // Hands this character to the chat and starts a new conversation.
    void Talk() override;

protected:
    virtual std::vector<OpenAI::ChatFunction> BuildChatFunctions() { return {}; }

private:
    std::vector<OpenAI::ChatFunction> chatFunctions;
    bool built = false;
};

}  // namespace QuillFramework::NPC
