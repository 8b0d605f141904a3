#pragma once
#include <string>
#include <vector>

#include "game/npc/OnlineNPC.h"

namespace QuillFramework::NPC {

// A quiz host with two tools, which do nothing yet when called.
class NPCQuizMaster : public OnlineNPC {
public:
    void GiveGift(const std::string& dialogue, int count);
    void GiveTrivia(const std::string& question, const std::vector<std::string>& answers);

protected:
    std::vector<OpenAI::ChatFunction> BuildChatFunctions() override;
};

}  // namespace QuillFramework::NPC
