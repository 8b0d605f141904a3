/*
 * Describes two tools to the model and ties them to member functions. The callbacks read their
 * arguments by position, so the order of a parameter list and the indexes into a must be changed
 * together.
 */
#include "game/npc/NPCQuizMaster.h"

namespace QuillFramework::NPC {
namespace {
using Kind = OpenAI::ParameterType::Kind;
using OpenAI::ParameterType;
}  // namespace

void NPCQuizMaster::GiveGift(const std::string&, int) {}

void NPCQuizMaster::GiveTrivia(const std::string&, const std::vector<std::string>&) {}

std::vector<OpenAI::ChatFunction> NPCQuizMaster::BuildChatFunctions() {
    // The callbacks hold a handle, not a raw this, and skip the call when Get returns null.
    const engine::Handle<NPCQuizMaster> self(this);
    OpenAI::ChatFunction gift;
    gift.name = "GiveGift";
    gift.description = "Give player a gift";
    gift.parameters = {{ParameterType::Of(Kind::String), "dialogue", false, "", {}},
                       {ParameterType::Of(Kind::Int32), "count", false, "", {}}};
    gift.callback = [self](const std::vector<nlohmann::json>& a) {
        // The unchecked get calls rely on FunctionInvoker having converted the values first: a
        // count sent as "3" arrives here as the integer 3.
        if (auto* npc = self.Get()) npc->GiveGift(a[0].get<std::string>(), a[1].get<int>());
        // A null result makes InvokeAsync answer {"IsSuccess":true}.
        return nlohmann::json();
    };
    OpenAI::ChatFunction trivia;
    trivia.name = "GiveTrivia";
    trivia.description = "NPC give player a trivia game";
    trivia.parameters = {{ParameterType::Of(Kind::String), "question", false, "", {}},
                         {ParameterType::ArrayOf(ParameterType::Of(Kind::String)), "answers", false, "", {}}};
    trivia.callback = [self](const std::vector<nlohmann::json>& a) {
        // Reading the vector throws if an element is not a string, which InvokeAsync would report
        // as a failed call.
        if (auto* npc = self.Get()) npc->GiveTrivia(a[0].get<std::string>(), a[1].get<std::vector<std::string>>());
        return nlohmann::json();
    };
    return {gift, trivia};
}

}  // namespace QuillFramework::NPC
