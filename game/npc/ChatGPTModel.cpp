/*
 * Runs a chat one exchange at a time over a history whose first two messages are system messages.
 * Init lays down those two, Send adds the user's line and starts a routine, and the reply returns
 * through callbacks to HandleResponseComplete. That method stores a text answer, or runs the first
 * tool call and stores its result, then tells the subclass through a hook. The waiting flag guards
 * the whole path: success, failure and DropExchange each clear it, and until then Send refuses.
 */
#include "game/npc/ChatGPTModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/npc/FunctionInvoker.h"
#include "game/npc/MemoryBankManager.h"

namespace QuillFramework::NPC {
namespace {
// The size check comes first because std::equal would read past a shorter b. Characters go through
// unsigned char, since std::tolower is undefined for other negative values.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Accepts the text only if all of it is a number that fits: "12" gives 12, while "", "12a" and an
// overflowing number give 0.
long long ParseCount(const std::string& text) {
    long long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}
}  // namespace

void ChatGPTModel::SetData(OnlineNPC* newNpc) {
    npc = newNpc;
    Init();
}

void ChatGPTModel::Init() {
    // A reply still on its way belongs to the conversation being replaced.
    DropExchange();
    SetListFunctions(npc ? npc->ChatFunctions() : std::vector<OpenAI::ChatFunction>{});
    tempList = listFunction;
    const auto memory = currentSession.mask.context.find("Memory");
    // The order matters: UpdateMemory, SummarizeDialogue and RequestSummary reach the memory
    // message by index 1. It is added even when there is no memory, so that the index holds.
    currentSession.messages = {OpenAI::ChatMessage("system", MakeInstruction()),
                               OpenAI::ChatMessage("system", memory == currentSession.mask.context.end() ? "" : memory->second)};
}

void ChatGPTModel::SetListFunctions(const std::vector<OpenAI::ChatFunction>& functions) { listFunction = functions; }

void ChatGPTModel::SetToolChoice(const std::string& name) {
    // An empty name sends no choice at all, unlike "none", which forbids tools. A name outside the
    // three keywords is taken as a tool's name without a look at listFunction.
    if (name.empty())
        toolChoice.reset();
    else if (name == "none")
        toolChoice = OpenAI::ToolChoice::None;
    else if (name == "required")
        toolChoice = OpenAI::ToolChoice::Required;
    else if (name == "auto")
        toolChoice = OpenAI::ToolChoice::Auto;
    else
        toolChoice = OpenAI::ToolChoice::Named(name);
}

void ChatGPTModel::UpdateMemory(const std::string& memory) {
    if (currentSession.messages.size() > 1) currentSession.messages[1].content = memory;
}

void ChatGPTModel::Send() {
    // One exchange at a time: a second line would overlap the reply and ride along in the next request.
    if (waiting) {
        engine::Log::Info("The chat is waiting for a reply: the line is not sent.");
        return;
    }
    const std::string content = MakeContent();
    currentSession.messages.emplace_back("user", content);
    countToken += static_cast<long long>(content.size());

    const auto& config = currentSession.mask.modelConfig;
    OpenAI::CreateChatCompletionRequest request;
    request.model = config.model;
    request.temperature = config.temperature;
    request.presencePenalty = config.presence_penalty;
    request.frequencyPenalty = config.frequency_penalty;
    request.stop = config.stop;
    request.logitBias = config.logit_bias;
    if (config.maxToken > 0) request.maxTokens = config.maxToken;
    request.stream = config.streaming;
    request.messages = currentSession.messages;
    request.tools = listFunction;
    // The chat-completions service rejects a tool choice sent without tools.
    request.toolChoice = listFunction.empty() ? std::nullopt : toolChoice;

    const engine::Handle<ChatGPTModel> self(this);
    auto onError = [self](const OpenAI::ApiError& e) {
        if (auto* chat = self.Get()) {
            // The line is dropped and the wait ended before the handler runs, so HandleAPIError
            // may call Send again at once.
            chat->ForgetUnansweredLine();
            chat->SetWaiting(false);
            chat->HandleAPIError(e);
        }
    };
    // Must come before the routine starts: a callback that ended the wait first would find nothing
    // to clear, and the flag would then stay on.
    SetWaiting(true);
    if (!request.stream) {
        exchange = StartCoroutine(openai.CreateChatCompletion(
            std::move(request),
            [self](const OpenAI::CreateChatCompletionResponse& r) {
                if (auto* chat = self.Get()) {
                    chat->SetWaiting(false);
                    chat->HandleResponseComplete(r);
                }
            },
            onError));
        return;
    }
    // A streamed answer is shown as it grows and handled whole once it has ended.
    streamedText.clear();
    auto chunks = std::make_shared<std::vector<OpenAI::CreateChatCompletionResponse>>();
    exchange = StartCoroutine(openai.CreateChatCompletionAsync(
        std::move(request),
        [self, chunks](const std::vector<OpenAI::CreateChatCompletionResponse>& soFar) {
            *chunks = soFar;
            auto* chat = self.Get();
            if (!chat) return;
            // The callback gets all chunks so far, so the text is rebuilt each time. Appending
            // "Hel" and then "Hel", "lo" would show "HelHello".
            chat->streamedText.clear();
            for (const auto& c : soFar) chat->streamedText += c.FirstContent();
            chat->OnReceivingPartialMessage(chat->streamedText);
        },
        [self, chunks] {
            if (auto* chat = self.Get()) {
                chat->SetWaiting(false);
                chat->HandleResponseComplete(Assemble(*chunks));
            }
        },
        onError, token));
}

OpenAI::CreateChatCompletionResponse ChatGPTModel::Assemble(const std::vector<OpenAI::CreateChatCompletionResponse>& chunks) {
    if (chunks.size() == 1 && !chunks[0].choices.empty() &&
        (chunks[0].choices[0].message.content || !chunks[0].choices[0].message.toolCalls.empty()))
        return chunks[0];  // a whole reply
    OpenAI::CreateChatCompletionResponse whole;
    OpenAI::ChatChoice choice;
    choice.message.role = "assistant";
    std::string text;
    bool hasText = false;
    for (const auto& chunk : chunks) {
        // Read before the check on choices, because a stream may report its usage in a chunk that
        // has none.
        if (!chunk.usage.completionTokens.empty()) whole.usage = chunk.usage;
        if (chunk.choices.empty()) continue;
        const auto& delta = chunk.choices[0].delta;
        if (delta.content) {
            text += *delta.content;
            hasText = hasText || !delta.content->empty();
        }
        // Tool calls come in pieces: the first names the call, the rest add to its arguments.
        for (const auto& call : delta.toolCalls) {
            // An id starts a new call, and a piece without one continues the last: arguments {"n"
            // followed by :1} become {"n":1}. With no call open yet, the piece is kept as the
            // first.
            if (!call.toolCallId.empty() || choice.message.toolCalls.empty()) choice.message.toolCalls.push_back(call);
            else {
                choice.message.toolCalls.back().arguments += call.arguments;
                if (!call.name.empty()) choice.message.toolCalls.back().name += call.name;
            }
        }
        if (!chunk.choices[0].finishReason.empty()) choice.finishReason = chunk.choices[0].finishReason;
    }
    if (hasText) choice.message.content = text;
    whole.choices.push_back(std::move(choice));
    return whole;
}

void ChatGPTModel::HandleResponseComplete(const OpenAI::CreateChatCompletionResponse& response) {
    currentResponse = response;
    if (response.choices.empty()) {
        engine::Log::Warning("The chat reply held no answer.");
        OnReceivingNothing();
        return;
    }
    const auto& message = response.choices.front().message;
    if (message.content && !message.content->empty()) {
        currentSession.messages.emplace_back("assistant", *message.content);
        OnReceivingMessageComplete(*message.content);
        return;
    }
    if (message.toolCalls.empty()) {
        engine::Log::Warning("The chat reply held neither text nor a tool call.");
        OnReceivingNothing();
        return;
    }
    // Only the first call is run, so only it is recorded; a further call in the history would
    // never get a result.
    const OpenAI::FunctionCall call = message.toolCalls.front();
    OpenAI::ChatMessage asked;
    asked.role = "assistant";
    asked.toolCalls = {call};
    currentSession.messages.push_back(asked);
    countToken += ParseCount(response.usage.completionTokens);

    // With maxToken 1000 the limit is 900. At a count of 899 a leftover summary is thrown away;
    // from 900 on a leftover one is applied, and a new one is requested only if there is none.
    const double limit = TOKEN_MAXIMUM_THRESHOLD * currentSession.mask.modelConfig.maxToken;
    if (static_cast<double>(countToken) < limit) {
        Summarized.clear();
    } else if (!Summarized.empty()) {
        SummarizeDialogue(Summarized);
        Summarized.clear();
    } else {
        RequestSummary();
    }
    // Runs after the assistant's call was stored, since the service expects a tool result to
    // follow the message that asked for it.
    CallTool(call);
    OnReceivingFunctionCalling();
}

const OpenAI::ChatFunction* ChatGPTModel::FindTool(const std::string& name) const {
    // Searches from the back, so of two tools whose names differ only in case the later one wins.
    // The pointer leads into listFunction and is valid only until that list changes.
    for (auto it = listFunction.rbegin(); it != listFunction.rend(); ++it)
        if (SameNameIgnoringCase(it->name, name)) return &*it;
    return nullptr;
}

void ChatGPTModel::CallTool(const OpenAI::FunctionCall& call) {
    const OpenAI::ChatFunction* tool = FindTool(call.name);
    if (!tool) {
        engine::Log::Warning("Function " + engine::Log::Escape(call.name) + " not valid in " + std::to_string(listFunction.size()));
        return;
    }
    std::string failure;
    std::string result = OpenAI::FunctionInvoker::InvokeAsync(*tool, call.arguments, [&](const std::string& m) { failure = m; });
    if (!failure.empty()) {
        // Arguments the player gave before may stand in; otherwise the model hears what went wrong.
        auto* bank = OpenAI::MemoryBankManager::Instance;
        const auto entries = bank ? bank->TryRetrieveFromMemoryBank(input) : std::nullopt;
        if (entries && !entries->empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(entries->size()));
            // The entry is taken out of the bank as it is used, so it stands in for one call only.
            bank->RemoveFromMemoryBank(input, static_cast<std::size_t>(pick));
            result = OpenAI::FunctionInvoker::InvokeAsync(*tool, (*entries)[static_cast<std::size_t>(pick)]);
        } else {
            engine::Log::Warning("The tool " + tool->name + " failed: " + engine::Log::Escape(failure));
            result = nlohmann::json{{"Error", failure}}.dump();
        }
    }
    currentSession.messages.emplace_back(OpenAI::FunctionResult{call.toolCallId, call.name, result});
}

// Sends just the summarizing instruction and the current memory message, not the dialogue. The
// routine is not kept in exchange and does not set waiting, so Send stays open meanwhile and
// DropExchange leaves it running.
void ChatGPTModel::RequestSummary() {
    OpenAI::CreateChatCompletionRequest request;
    request.model = SUMMARY_MODEL;
    const auto instruction = currentSession.mask.context.find("InstructionSummarize");
    request.messages = {OpenAI::ChatMessage("system", instruction == currentSession.mask.context.end() ? "" : instruction->second),
                        OpenAI::ChatMessage("user", currentSession.messages.size() > 1
                                                        ? currentSession.messages[1].content.value_or("")
                                                        : std::string())};
    request.stream = false;
    if (currentSession.mask.modelConfig.maxToken > 0) request.maxTokens = currentSession.mask.modelConfig.maxToken;
    const engine::Handle<ChatGPTModel> self(this);
    StartCoroutine(openai.CreateChatCompletion(
        std::move(request),
        [self](const OpenAI::CreateChatCompletionResponse& r) {
            Summarized = r.FirstContent();
            if (auto* chat = self.Get()) chat->SummarizeDialogue(Summarized);
        },
        [](const OpenAI::ApiError& e) { engine::Log::Error(engine::Log::Escape(e.message)); }));
}

void ChatGPTModel::SummarizeDialogue(const std::string& summary) {
    auto& messages = currentSession.messages;
    // Swaps the message at index 1 and keeps the rest. With a single message nothing is erased and
    // the summary becomes the second.
    if (messages.size() > 1) messages.erase(messages.begin() + 1);
    if (messages.empty()) return;
    messages.insert(messages.begin() + 1, OpenAI::ChatMessage("system", SUMMARY_PREFIX + summary));
}

void ChatGPTModel::CutHistoryToInstructions() {
    if (currentSession.messages.size() > 2) currentSession.messages.resize(2);
}

void ChatGPTModel::SetWaiting(bool value) {
    // Keeps OnWaitingChanged to real changes, so a repeated call does not notify twice.
    if (waiting == value) return;
    waiting = value;
    OnWaitingChanged(value);
}

void ChatGPTModel::DropExchange() {
    if (!waiting) return;
    StopCoroutine(exchange);
    exchange = {};
    ForgetUnansweredLine();
    SetWaiting(false);
    OnExchangeDropped();
}

// The player sends the line again, and it must not go twice.
void ChatGPTModel::ForgetUnansweredLine() {
    auto& messages = currentSession.messages;
    // The size check protects the two system messages, and the role check keeps a last message
    // that is not the user's.
    if (messages.size() > 2 && messages.back().role == "user") messages.pop_back();
}

// Hiding the chat stops its routines, so the reply under way will never arrive.
void ChatGPTModel::OnDisable() {
    // The flag is written directly here, so no subclass hook runs on an object being torn down.
    if (gameObject && gameObject->IsDestroying()) {
        waiting = false;  // nothing is left to show it
        return;
    }
    DropExchange();
}

// CancellationSource has no way to clear its flag, so it is raised only at the end of the model's
// life. DropExchange stops the routine instead, which leaves the chat able to send again.
void ChatGPTModel::OnDestroy() { token.Cancel(); }

}  // namespace QuillFramework::NPC
