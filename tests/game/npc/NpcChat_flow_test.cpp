/*
 * Drives the chat panel much as a player would: press a character's button, type, send, and let
 * frames run until the fake proxy has answered. The fixture builds the panel on a test canvas and
 * points the chat's API object at that proxy and at its own HTTP client. Replies are scripted on
 * the proxy before the step that asks for them. Afterwards the tests inspect the answer shown, the
 * session's messages, the log and the request bodies the proxy saw.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/npc/NPCQuizMaster.h"
#include "game/npc/NpcManager.h"
#include "game/scenes/NpcChatScreen.h"
#include "tests/fakes/FakeChatProxy.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using namespace QuillFramework::NPC;
using fakes::FakeChatProxy;
using fakes::FakeReply;

namespace {

constexpr float DT = 1.0f / 30;

class NpcChatTest : public ::testing::Test {
protected:
    // NpcManager::Instance is read only once the panel is active and has run two frames, and the
    // client and address are set before any message is sent. Summarized is static and outlives a
    // test, so a summary left by an earlier one could take the place of the expected
    // nothing-remembered text.
    void SetUp() override {
        ASSERT_TRUE(proxy.Start());
        client.SetClock([] { return engine::Time::unscaledTime; });
        OpenAI::OpenAIApi::accessTokenSource = [] { return std::string("player-token"); };
        ChatGPTModel::Summarized.clear();
        panel = BuildNpcChatPanel(ui.canvas());
        panel->SetActive(true);
        Tick(2);
        chat = NpcManager::Instance;
        ASSERT_TRUE(chat);
        chat->openai.httpClient = &client;
        chat->openai.configuration.host = proxy.BaseUrl();
    }
    // The token source is static, so it would otherwise stay set for later tests.
    void TearDown() override { OpenAI::OpenAIApi::accessTokenSource = nullptr; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Gives real network traffic a chance to arrive before each simulated frame, since the
            // client's clock is engine time and could otherwise run ahead of it.
            client.WaitForActivity(2);
            runtime.Tick(DT);
        }
    }
    // Frames until the proxy has seen `count` requests and the client is idle again.
    void Settle(std::size_t count) {
        // The count is a total since SetUp, so a second message needs Settle(2). The cap of 300
        // frames, 10 seconds at 1/30 each, lets a missing request fail the checks that follow
        // instead of hanging the test.
        for (int i = 0; i < 300 && (proxy.RequestCount() < count || client.ActiveCount() > 0); ++i) Tick();
        Tick(2);
    }
    engine::GameObject* Find(const std::string& name) { return Utils::FindDeepChild(panel->transform(), name)->gameObject; }
    engine::Button* ButtonNamed(const char* name) { return Find(name)->GetComponent<engine::Button>(); }
    void Say(const std::string& text) {
        Find("ChatInput")->GetComponent<engine::InputField>()->SetText(text);
        ButtonNamed("SendChatButton")->Press();
    }
    // Needs at least one request to have arrived, as back() on an empty list is undefined.
    nlohmann::json LastBody() { return nlohmann::json::parse(proxy.Requests().back().body); }
    std::string Answer() { return Find("Answer")->GetComponent<engine::Text>()->text; }

    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    testsupport::HeadlessScreen screen{270, 480};
    engine::Runtime runtime;
    testsupport::UiScene ui;
    FakeChatProxy proxy;
    engine::HttpClient client;
    engine::GameObject* panel = nullptr;
    NpcManager* chat = nullptr;
};

// The request carries three messages, the two instructions plus the player's line, yet only the
// two instructions are left in the session once the answer is complete.
TEST_F(NpcChatTest, AStreamedAnswerIsShownAndTheHistoryKeepsTheTwoInstructions) {
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Welcome ", "aboard, <b>traveller</b>!"}), "text/event-stream"));
    ButtonNamed("QuizMaster")->Press();
    Say("Hello!");
    Settle(1);
    // Model output is text, never markup.
    EXPECT_EQ(Answer(), engine::RichText::Escape("Welcome aboard, <b>traveller</b>!"));
    ASSERT_EQ(chat->currentSession.messages.size(), 2u);
    EXPECT_EQ(chat->currentSession.messages[0].role, "system");
    EXPECT_NE(chat->currentSession.messages[0].content->find("quiz master"), std::string::npos);
    EXPECT_EQ(chat->currentSession.messages[1].content, "You remember nothing of earlier conversations with this player.");

    const auto body = LastBody();
    EXPECT_EQ(proxy.Requests().back().Header("Authorization"), "Bearer player-token");
    EXPECT_TRUE(body["stream"].get<bool>());
    ASSERT_EQ(body["messages"].size(), 3u);
    EXPECT_EQ(body["messages"][2], (nlohmann::json{{"role", "user"}, {"content", "Hello!"}}));
    ASSERT_EQ(body["tools"].size(), 2u);
    EXPECT_EQ(body["tools"][0]["function"]["name"], "GiveGift");
    EXPECT_EQ(body["max_tokens"], 400);
}

TEST_F(NpcChatTest, AToolCallReachesTheToolWhateverItsCaseAndAFailingOneIsAnsweredWithItsError) {
    bool called = false;
    auto* quiz = Find("QuizMaster")->GetComponent<NPCQuizMaster>();
    // A copy of the gift tool gets a recording callback but keeps its real name and parameters, so
    // name matching and argument conversion still run.
    std::vector<OpenAI::ChatFunction> tools = {quiz->ChatFunctions()[0]};
    tools[0].callback = [&](const std::vector<nlohmann::json>& a) {
        called = a[0] == "Enjoy!" && a[1] == 2;
        return nlohmann::json();
    };
    chat->SetData(quiz);
    chat->SetListFunctions(tools);

    // The history is cut right after a tool call, so its messages are checked as they are added.
    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_1", "givegift", R"({"dialogue":"Enjoy!","count":2})")));
    chat->streamedText.clear();
    // With streaming off, each JSON reply below is one complete answer.
    chat->currentSession.mask.modelConfig.streaming = false;
    Say("A gift please");
    Settle(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(chat->currentSession.messages.size(), 2u);

    // Two things are wrong here: dialogue is missing and x is no number. The missing required
    // parameter comes first in the tool's list, and it is the one reported.
    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_2", "GiveGift", R"({"count":"x"})")));
    Say("Another");
    Settle(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The tool GiveGift failed: You must provide a value for the required parameter 'dialogue'."));

    // No tool in the list has this name; the call is logged, and the history still ends up as its
    // two instructions.
    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_3", "Dance", "{}")));
    Say("Dance!");
    Settle(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Function Dance not valid in 1"));
    EXPECT_EQ(chat->currentSession.messages.size(), 2u);
}

// The finished answer is handed to HandleResponseComplete directly, so the only request the proxy
// sees is the one for the summary. That request uses a different model from the session's, without
// streaming, and its result becomes the second instruction behind a fixed heading.
TEST_F(NpcChatTest, PastTheTokenThresholdTheHistoryIsSummarisedByOneRequest) {
    auto* quiz = Find("QuizMaster")->GetComponent<NPCQuizMaster>();
    chat->SetData(quiz);
    OpenAI::CreateChatCompletionResponse r;
    r.choices.resize(1);
    r.choices[0].message.toolCalls = {{"call_9", "GiveTrivia", R"({"question":"Q?","answers":["a","b"]})"}};
    r.usage.completionTokens = "1000";  // past the threshold: a summary is asked for
    proxy.OnCompletion(FakeReply::JsonValue(200, FakeChatProxy::TextAnswer("They talked about trivia.")));
    chat->HandleResponseComplete(r);
    Settle(1);
    const auto body = LastBody();
    EXPECT_EQ(body["model"], "gpt-3.5-turbo");
    EXPECT_FALSE(body["stream"].get<bool>());
    EXPECT_EQ(ChatGPTModel::Summarized, "They talked about trivia.");
    ASSERT_EQ(chat->currentSession.messages.size(), 2u);
    EXPECT_EQ(chat->currentSession.messages[1].content, "###SUMMARIZE:###\nThey talked about trivia.");
}

// Nothing is sent before a character is chosen. After that, a refused request and an empty stream
// must each leave the panel able to send again, which the last good answer shows.
TEST_F(NpcChatTest, ErrorsAndEmptyRepliesTellThePlayerAndKeepTheChatUsable) {
    Say("Anyone?");
    EXPECT_EQ(Answer(), NpcManager::CHOOSE_TEXT);
    EXPECT_EQ(proxy.RequestCount(), 0u);

    ButtonNamed("ShopKeeper")->Press();
    proxy.OnceCompletion(FakeChatProxy::ProxyError(401, "Invalid token"));
    Say("Hi");
    Settle(1);
    EXPECT_EQ(Answer(), NpcManager::UNAVAILABLE_TEXT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid token"));
    // For this character the request drops both members instead of sending an empty tool list.
    EXPECT_FALSE(LastBody().contains("tools"));
    EXPECT_FALSE(LastBody().contains("tool_choice"));

    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({""}), "text/event-stream"));
    Say("Hello?");
    Settle(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The chat reply held neither text nor a tool call."));

    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Fine ", "fabrics!"}), "text/event-stream"));
    Say("Hello again");
    Settle(3);
    EXPECT_EQ(Answer(), "Fine fabrics!");
}

// Compares the rendered 270 by 480 screen with a stored image, so a change to the layout or to the
// scripted text needs a new golden.
TEST_F(NpcChatTest, ThePanelWithAStreamedAnswerMatchesItsGolden) {
    ASSERT_TRUE(screen.ok());
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Welcome aboard! Ready for a quiz about ", "the stars? Three ",
                                                                    "questions, one prize."}),
                                       "text/event-stream"));
    ButtonNamed("QuizMaster")->Press();
    Say("Hello!");
    Settle(1);
    Tick(2);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "npc_chat_streamed_answer"));
}

}  // namespace

namespace {
TEST_F(NpcChatTest, SaveJsonWritesTheSessionIntoTheDataFolder) {
    ButtonNamed("QuizMaster")->Press();
    ASSERT_TRUE(chat->SaveJson());
    // ReadText gives an optional, so the assertion has to come before it is dereferenced for
    // parsing.
    const auto text = engine::Files::ReadText(dir.File("ConfigInkModel.json"));
    ASSERT_TRUE(text);
    const auto saved = nlohmann::json::parse(*text);
    EXPECT_EQ(saved["mask"]["modelConfig"]["model"], "gpt-4o-mini");
    ASSERT_EQ(saved["messages"].size(), 2u);
    EXPECT_EQ(saved["messages"][0]["role"], "system");
}
}  // namespace
