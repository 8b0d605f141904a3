#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/npc/CancellationSource.h"
#include "game/npc/LLMModel.h"
#include "game/npc/OnlineNPC.h"
#include "game/npc/OpenAIApi.h"

namespace QuillFramework::NPC {

// A conversation with the chat-completions model: the history, tool calls and the summary of a long chat.
class ChatGPTModel : public LLMModel {
public:
    static constexpr double TOKEN_MAXIMUM_THRESHOLD = 0.9;
    static constexpr const char* SUMMARY_MODEL = "gpt-3.5-turbo";
    static constexpr const char* SUMMARY_PREFIX = "###SUMMARIZE:###\n";
    // Shared by every chat: the last summary not yet applied.
    static inline std::string Summarized;

    // No key: the signed-in player's token is used.
    OpenAI::OpenAIApi openai;
    OpenAI::CancellationSource token;
    std::vector<OpenAI::ChatFunction> listFunction;
    std::vector<OpenAI::ChatFunction> tempList;
    std::optional<OpenAI::ToolChoice> toolChoice;
    long long countToken = 0;
    OpenAI::CreateChatCompletionResponse currentResponse;
    // The text of a streamed answer so far.
    std::string streamedText;

    // True from a Send until its reply has ended or failed; a Send meanwhile is refused.
    bool IsWaiting() const { return waiting; }

    void Init() override;
    void Send() override;
    void SetData(OnlineNPC* npc);
    void SetToolChoice(const std::string& name);
    void UpdateMemory(const std::string& memory);
    void Reset() { currentSession.messages.clear(); }
    void SetListFunctions(const std::vector<OpenAI::ChatFunction>& functions);
    OnlineNPC* CurrentNpc() const { return npc.Get(); }

    void HandleResponseComplete(const OpenAI::CreateChatCompletionResponse& response);
    void SummarizeDialogue(const std::string& summary);

    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual std::string MakeInstruction() = 0;
    virtual std::string MakeContent() = 0;
    virtual void HandleAPIError(const OpenAI::ApiError& error) = 0;
    virtual void OnReceivingMessageComplete(const std::string&) {}
    virtual void OnReceivingFunctionCalling() {}
    // The reply held neither text nor a tool call.
    virtual void OnReceivingNothing() {}
    // A streamed answer grew.
    virtual void OnReceivingPartialMessage(const std::string&) {}
    // An exchange began (true) or ended (false): answered, failed or dropped.
    virtual void OnWaitingChanged(bool) {}
    // The exchange under way was stopped before its reply ended (the chat was hidden).
    virtual void OnExchangeDropped() {}
    // Keeps only the two system messages.
    void CutHistoryToInstructions();

private:
    void CallTool(const OpenAI::FunctionCall& call);
    const OpenAI::ChatFunction* FindTool(const std::string& name) const;
    void RequestSummary();
    static OpenAI::CreateChatCompletionResponse Assemble(const std::vector<OpenAI::CreateChatCompletionResponse>& chunks);

    void SetWaiting(bool value);
    // Stops the exchange under way, if any; its reply is never handled.
    void DropExchange();
    // A line whose reply failed or was dropped leaves the history.
    void ForgetUnansweredLine();

    engine::Handle<OnlineNPC> npc;
    bool waiting = false;
    engine::RoutineHandle exchange;
};

}  // namespace QuillFramework::NPC
