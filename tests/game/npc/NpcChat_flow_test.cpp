/*
 * Plays whole conversations through the real chat panel against a fake proxy. A test queues the
 * proxy's replies, chooses a character, and sends a line with Say; the HTTP client posts it, and
 * Tick moves both the client and the UI until the reply lands in the transcript and the session.
 * Settle waits on the total number of requests since the test began, so its argument grows with
 * each exchange. The token source and the stored summary are static and shared by the tests, so
 * the fixture sets the first and clears the second.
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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/npc/ChatTranscript.h"
#include "game/npc/NPCQuizMaster.h"
#include "game/npc/NpcManager.h"
#include "game/scenes/NpcChatScreen.h"
#include "tests/fakes/FakeChatProxy.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TextAudit.h"
#include "tests/support/UiScene.h"

using namespace QuillFramework::NPC;
using fakes::FakeChatProxy;
using fakes::FakeReply;

namespace {

constexpr float DT = 1.0f / 30;

// The members are public because the drop functions in DropCase get the fixture from outside and
// act on its panel and buttons.
class NpcChatTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(proxy.Start());
        // The client's clock follows the engine's unscaled time, so it moves with the ticks of the
        // test and not with the speed of the machine.
        client.SetClock([] { return engine::Time::unscaledTime; });
        OpenAI::OpenAIApi::accessTokenSource = [] { return std::string("player-token"); };
        // A summary left by an earlier test would replace the "You remember nothing" line that a
        // fresh session is expected to hold.
        ChatGPTModel::Summarized.clear();
        panel = BuildNpcChatPanel(ui.canvas());
        panel->SetActive(true);
        Tick(2);
        // Instance is read only after the panel has been made active and ticked; the manager is
        // then pointed at the test's client and at the proxy's address.
        chat = NpcManager::Instance;
        ASSERT_TRUE(chat);
        chat->openai.httpClient = &client;
        chat->openai.configuration.host = proxy.BaseUrl();
    }
    void TearDown() override { OpenAI::OpenAIApi::accessTokenSource = nullptr; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The client gets a chance to move network data before each frame, so a reply that has
            // arrived can be handled in that same tick.
            client.WaitForActivity(2);
            runtime.Tick(DT);
        }
    }
    // Frames until the proxy has seen `count` requests and the client is idle again.
    void Settle(std::size_t count) {
        // Both conditions are needed: the proxy may have seen the request while its reply is still
        // on the way. The limit of 300 frames turns a request that never comes into a failed
        // expectation instead of a hang. The two extra ticks give the UI time to show the result.
        for (int i = 0; i < 300 && (proxy.RequestCount() < count || client.ActiveCount() > 0); ++i) Tick();
        Tick(2);
    }
    engine::GameObject* Find(const std::string& name) { return Utils::FindDeepChild(panel->transform(), name)->gameObject; }
    engine::Button* ButtonNamed(const char* name) { return Find(name)->GetComponent<engine::Button>(); }
    void Press(const char* name) { ButtonNamed(name)->Press(); }
    // Goes the player's way, through the field and the button, and runs no frame, so a test can
    // look at the state in the very frame of the press.
    void Say(const std::string& text) {
        Find("ChatInput")->GetComponent<engine::InputField>()->SetText(text);
        ButtonNamed("SendChatButton")->Press();
    }
    nlohmann::json LastBody() { return nlohmann::json::parse(proxy.Requests().back().body); }
    ChatTranscript& Lines() { return *Find("Conversation")->GetComponent<ChatTranscript>(); }
    // What the newest line of the conversation shows.
    std::string Answer() { return Lines().Count() ? Lines().TextOf(Lines().Count() - 1) : std::string(); }
    // Needs a conversation with at least one line, as the index is the count minus one.
    ChatTranscript::Speaker LastSpeaker() { return Lines().SpeakerOf(Lines().Count() - 1); }
    std::string Typed() { return Find("ChatInput")->GetComponent<engine::InputField>()->text(); }
    // Send is closed and says so while a reply is on its way, and open and plain otherwise.
    ::testing::AssertionResult SendShowsWaiting(bool waiting) {
        engine::Button* send = ButtonNamed("SendChatButton");
        const std::string caption = send->gameObject->GetComponentInChildren<engine::Text>()->text;
        // The button, its caption and the manager must agree. While waiting, that means a closed
        // button, WAIT_TEXT and IsWaiting() true; a mismatch in any one of them fails and all
        // three values are printed.
        if (send->interactable == !waiting && caption == (waiting ? NpcManager::WAIT_TEXT : NpcManager::SEND_TEXT) &&
            chat->IsWaiting() == waiting)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "interactable " << send->interactable << ", caption \"" << caption << "\", waiting "
                                             << chat->IsWaiting();
    }
    // A streamed reply whose first words come at once and whose end waits for proxy.Release().
    void GateNextReply(const std::string& first, const std::string& rest) {
        proxy.OnceCompletion(FakeReply::Gated(FakeChatProxy::Stream({first}, false), FakeChatProxy::Stream({rest}), "text/event-stream"));
    }
    // Ticks until the answer shows `text`; false if it never does.
    bool TickUntilAnswer(const std::string& text) {
        for (int i = 0; i < 300 && Answer() != text; ++i) Tick();
        return Answer() == text;
    }

    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    testsupport::HeadlessScreen screen{270, 480};
    engine::Runtime runtime;
    testsupport::UiScene ui;
    FakeChatProxy proxy;
    // Declared after the proxy, so it is destroyed before the server it talks to.
    engine::HttpClient client;
    engine::GameObject* panel = nullptr;
    NpcManager* chat = nullptr;
};

TEST_F(NpcChatTest, AStreamedAnswerIsShownAndTheHistoryKeepsTheTwoInstructions) {
    // The sentence is split over two stream chunks, so the answer is right only if the pieces are
    // joined in order.
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Welcome ", "aboard, <b>traveller</b>!"}), "text/event-stream"));
    ButtonNamed("QuizMaster")->Press();
    Say("Hello!");
    Settle(1);
    // The exchange reads as a conversation with the chosen character; model output is text, never markup.
    EXPECT_EQ(Find("Title")->GetComponent<engine::Text>()->text, "Talking to Quiz master");
    ASSERT_EQ(Lines().Count(), 2);
    EXPECT_EQ(Lines().SpeakerOf(0), ChatTranscript::Speaker::Player);
    EXPECT_EQ(Lines().TextOf(0), "Hello!");
    EXPECT_EQ(Lines().SpeakerOf(1), ChatTranscript::Speaker::Character);
    EXPECT_EQ(Lines().NameOf(1), "Quiz master");
    EXPECT_EQ(Answer(), engine::RichText::Escape("Welcome aboard, <b>traveller</b>!"));
    EXPECT_EQ(Typed(), "") << "the sent line leaves the field";
    EXPECT_FALSE(Find("Hint")->activeSelf());
    // The player's line and the answer are not kept in the session: the request carried three
    // messages, but afterwards just the character's instructions and the memory line remain.
    ASSERT_EQ(chat->currentSession.messages.size(), 2u);
    EXPECT_EQ(chat->currentSession.messages[0].role, "system");
    EXPECT_NE(chat->currentSession.messages[0].content->find("quiz master"), std::string::npos);
    EXPECT_EQ(chat->currentSession.messages[1].content, "You remember nothing of earlier conversations with this player.");

    const auto body = LastBody();
    EXPECT_EQ(proxy.Requests().back().Header("Authorization"), "Bearer player-token");
    EXPECT_TRUE(body["stream"].get<bool>());
    // The two instructions come first and the player's line last.
    ASSERT_EQ(body["messages"].size(), 3u);
    EXPECT_EQ(body["messages"][2], (nlohmann::json{{"role", "user"}, {"content", "Hello!"}}));
    ASSERT_EQ(body["tools"].size(), 2u);
    EXPECT_EQ(body["tools"][0]["function"]["name"], "GiveGift");
    EXPECT_EQ(body["max_tokens"], 400);
}

TEST_F(NpcChatTest, AToolCallReachesTheToolWhateverItsCaseAndAFailingOneIsAnsweredWithItsError) {
    bool called = false;
    auto* quiz = Find("QuizMaster")->GetComponent<NPCQuizMaster>();
    // Only the first of the quiz master's functions is offered, with its callback replaced so the
    // test can see what reaches it.
    std::vector<OpenAI::ChatFunction> tools = {quiz->ChatFunctions()[0]};
    tools[0].callback = [&](const std::vector<nlohmann::json>& a) {
        // The named JSON arguments arrive as a list in parameter order, dialogue first and count
        // second. A swapped or missing value leaves `called` false.
        called = a[0] == "Enjoy!" && a[1] == 2;
        return nlohmann::json();
    };
    chat->SetData(quiz);
    chat->SetListFunctions(tools);

    // The history is cut right after a tool call, so its messages are checked as they are added.
    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_1", "givegift", R"({"dialogue":"Enjoy!","count":2})")));
    chat->streamedText.clear();
    // The queued answers are whole JSON bodies and not event streams, so streaming is switched off
    // for this session.
    chat->currentSession.mask.modelConfig.streaming = false;
    Say("A gift please");
    Settle(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(chat->currentSession.messages.size(), 2u);

    // The required dialogue is missing here. The failure ends up as a warning in the log, and the
    // chat goes on to the next line.
    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_2", "GiveGift", R"({"count":"x"})")));
    Say("Another");
    Settle(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The tool GiveGift failed: You must provide a value for the required parameter 'dialogue'."));

    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_3", "Dance", "{}")));
    Say("Dance!");
    Settle(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Function Dance not valid in 1"));
    // After a call that worked, one that failed and one to an unknown tool, the session is still
    // cut back to its two instructions.
    EXPECT_EQ(chat->currentSession.messages.size(), 2u);
}

TEST_F(NpcChatTest, PastTheTokenThresholdTheHistoryIsSummarisedByOneRequest) {
    auto* quiz = Find("QuizMaster")->GetComponent<NPCQuizMaster>();
    chat->SetData(quiz);
    // The response is built by hand and given straight to the handler, so the summary is the one
    // request the proxy needs to see.
    OpenAI::CreateChatCompletionResponse r;
    r.choices.resize(1);
    r.choices[0].message.toolCalls = {{"call_9", "GiveTrivia", R"({"question":"Q?","answers":["a","b"]})"}};
    r.usage.completionTokens = "1000";  // past the threshold: a summary is asked for
    proxy.OnCompletion(FakeReply::JsonValue(200, FakeChatProxy::TextAnswer("They talked about trivia.")));
    chat->HandleResponseComplete(r);
    Settle(1);
    const auto body = LastBody();
    // The summary goes out unstreamed and on its own model, apart from the one the session uses
    // for chatting.
    EXPECT_EQ(body["model"], "gpt-3.5-turbo");
    EXPECT_FALSE(body["stream"].get<bool>());
    EXPECT_EQ(ChatGPTModel::Summarized, "They talked about trivia.");
    ASSERT_EQ(chat->currentSession.messages.size(), 2u);
    // The summary takes the place of the memory line, so the session stays at two messages however
    // long the talk was.
    EXPECT_EQ(chat->currentSession.messages[1].content, "###SUMMARIZE:###\nThey talked about trivia.");
}

TEST_F(NpcChatTest, ErrorsAndEmptyRepliesTellThePlayerAndKeepTheChatUsable) {
    // No character has been chosen yet, so the line is refused before anything is sent: no
    // transcript line, no request, just the hint.
    Say("Anyone?");
    EXPECT_EQ(Lines().Count(), 0);
    EXPECT_TRUE(Find("Hint")->activeSelf());
    EXPECT_EQ(Find("Hint")->GetComponent<engine::Text>()->text, NpcManager::CHOOSE_TEXT);
    EXPECT_EQ(proxy.RequestCount(), 0u);

    ButtonNamed("ShopKeeper")->Press();
    proxy.OnceCompletion(FakeChatProxy::ProxyError(401, "Invalid token"));
    Say("Hi");
    Settle(1);
    EXPECT_EQ(Answer(), NpcManager::UNAVAILABLE_TEXT);
    EXPECT_EQ(LastSpeaker(), ChatTranscript::Speaker::Notice);
    EXPECT_TRUE(SendShowsWaiting(false)) << "a failed reply frees Send";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid token"));
    // This character's request leaves both keys out altogether instead of sending an empty tool
    // list.
    EXPECT_FALSE(LastBody().contains("tools"));
    EXPECT_FALSE(LastBody().contains("tool_choice"));

    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({""}), "text/event-stream"));
    Say("Hello?");
    Settle(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The chat reply held neither text nor a tool call."));
    EXPECT_EQ(Answer(), NpcManager::NO_ANSWER_TEXT);

    // After a refused line, a failed request and a wordless reply, an ordinary exchange must still
    // work.
    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Fine ", "fabrics!"}), "text/event-stream"));
    Say("Hello again");
    Settle(3);
    EXPECT_EQ(Answer(), "Fine fabrics!");
}

// The player is told to try again: the line sent again goes once, not beside its failed copy.
TEST_F(NpcChatTest, AFailedLineIsNotSentAgainWithTheNextOne) {
    ButtonNamed("ShopKeeper")->Press();
    proxy.OnceCompletion(FakeChatProxy::ProxyError(500, "Busy"));
    Say("Hi");
    Settle(1);
    ASSERT_EQ(Answer(), NpcManager::UNAVAILABLE_TEXT);

    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Welcome!"}), "text/event-stream"));
    Say("Hi");
    Settle(2);
    ASSERT_EQ(proxy.RequestCount(), 2u);
    const auto messages = LastBody()["messages"];
    // Two instructions and one "Hi" make three messages. Had the failed line stayed in the
    // session, there would be four.
    ASSERT_EQ(messages.size(), 3u) << messages.dump();
    EXPECT_EQ(messages[2]["content"], "Hi");
    EXPECT_EQ(Answer(), "Welcome!");
}

TEST_F(NpcChatTest, TheConversationMatchesItsGolden) {
    ASSERT_TRUE(screen.ok());
    // The two replies are used in the order they are queued, one streamed and one as a whole JSON
    // body, so the picture covers both ways an answer arrives.
    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Welcome aboard! Ready for a quiz about ", "the stars? Three ",
                                                                        "questions, one prize."}),
                                         "text/event-stream"));
    proxy.OnceCompletion(FakeReply::JsonValue(200, FakeChatProxy::TextAnswer("A shooting star, of course. First question: which star is closest to us?")));
    ButtonNamed("QuizMaster")->Press();
    Say("Hello!");
    Settle(1);
    Say("What is the prize?");
    Settle(2);
    Tick(2);
    // The text checks add failures without stopping the test, so every fault is listed along with
    // the result of the image comparison.
    for (const auto& fault : testsupport::TextAudit::TooSmall()) ADD_FAILURE() << fault;
    for (const auto& fault : testsupport::TextAudit::OutOfTheirBox()) ADD_FAILURE() << fault;
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "npc_chat_conversation"));
}

// Replies that carry no words for the player: each says so in the conversation and frees Send.
struct WordlessCase {
    const char* name;
    FakeReply reply;
    std::string told;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class WordlessReplyTest : public NpcChatTest, public ::testing::WithParamInterface<WordlessCase> {};

TEST_P(WordlessReplyTest, TellsThePlayer) {
    ButtonNamed("QuizMaster")->Press();
    proxy.OnceCompletion(GetParam().reply);
    Say("Hello?");
    Settle(1);
    // Two lines are expected: the player's own, which stays, and the notice that stands in for the
    // answer.
    ASSERT_EQ(Lines().Count(), 2);
    EXPECT_EQ(Lines().TextOf(0), "Hello?");
    EXPECT_EQ(Answer(), GetParam().told);
    EXPECT_EQ(LastSpeaker(), ChatTranscript::Speaker::Notice);
    EXPECT_TRUE(SendShowsWaiting(false));
}

// Two kinds of failure are told apart. A reply that is well formed but has no printable words
// gives NO_ANSWER_TEXT, and so does one with a tool call alone. A body with nothing in it counts
// as a failed request and gives UNAVAILABLE_TEXT.
INSTANTIATE_TEST_SUITE_P(
    Replies, WordlessReplyTest,
    ::testing::Values(
        WordlessCase{"EmptyChoices", FakeReply::JsonValue(200, {{"id", "chatcmpl-4"}, {"choices", nlohmann::json::array()}}),
                     NpcManager::NO_ANSWER_TEXT},
        WordlessCase{"EmptyWords", FakeReply::Text(200, FakeChatProxy::Stream({""}), "text/event-stream"), NpcManager::NO_ANSWER_TEXT},
        WordlessCase{"OnlyDone", FakeReply::Text(200, FakeChatProxy::Stream({}), "text/event-stream"), NpcManager::NO_ANSWER_TEXT},
        WordlessCase{"OnlyControlCharacters", FakeReply::Text(200, FakeChatProxy::Stream({"\x01\x02\t \r\n"}), "text/event-stream"),
                     NpcManager::NO_ANSWER_TEXT},
        WordlessCase{"OnlyAToolCall",
                     FakeReply::JsonValue(200, FakeChatProxy::ToolCallAnswer("call_5", "GiveGift", R"({"dialogue":"Here","count":1})")),
                     NpcManager::NO_ANSWER_TEXT},
        WordlessCase{"EmptyBody", FakeReply::Text(200, "", "text/event-stream"), NpcManager::UNAVAILABLE_TEXT}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NpcChatTest, ControlCharactersOfAReplyAreLeftOut) {
    ButtonNamed("ShopKeeper")->Press();
    proxy.OnceCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Fine\x07 silks\tand\r\n", "lace\x7f\xc2\x85!\x1b"}), "text/event-stream"));
    Say("What do you sell?");
    Settle(1);
    // The bell, delete, escape and C2 85 characters vanish, the tab becomes a space, and the
    // carriage return goes while its line feed stays. That line feed sits between the two chunks,
    // so it is inside the answer and is not trimmed as a blank edge.
    EXPECT_EQ(Answer(), "Fine silks and\nlace!");
}

TEST_F(NpcChatTest, ALongAnswerIsWholeAndTheViewFollowsTheNewestLine) {
    std::string reply;
    for (int i = 1; i <= 30; ++i) reply += "Question " + std::to_string(i) + ": name a star.\n";
    proxy.OnCompletion(FakeReply::JsonValue(200, FakeChatProxy::TextAnswer(reply)));
    ButtonNamed("QuizMaster")->Press();
    Say("Give me every question!");
    Settle(1);
    Tick(2);
    engine::Text* body = Lines().BodyOf(1);
    // The reply ends in a line feed, which is trimmed, so there are 30 lines and not 31. The exact
    // count also shows that no line wraps.
    EXPECT_EQ(body->lineCount(), 30);
    // One unit of slack absorbs rounding between the size of the box and the height the text asks
    // for.
    EXPECT_GE(body->rectTransform()->size().y + 1, body->preferredHeight()) << "the answer is cut";
    auto* scroll = Find("Conversation")->GetComponent<engine::ScrollRect>();
    ASSERT_GT(scroll->contentSize().y, scroll->viewSize().y);
    // The offset is measured from the top, so the newest line is in view when it equals the
    // content height less the view height.
    EXPECT_NEAR(scroll->scrollOffset().y, scroll->contentSize().y - scroll->viewSize().y, 1) << "at the newest line";
    const engine::Rect view = scroll->viewRect()->CanvasBounds();
    const engine::Rect last = body->rectTransform()->CanvasBounds();
    // A rect's y is its lower edge, with y growing upwards, so this compares the bottom of the
    // answer with the bottom of the view.
    EXPECT_GE(last.y + 0.5f, view.y) << "the end of the answer is in view";
    // And the player can go back to the start of it.
    scroll->SetVerticalNormalizedPosition(1);
    // A normalized position of 1 is the top of the content, which is offset 0.
    EXPECT_NEAR(scroll->scrollOffset().y, 0, 0.5f);
    for (const auto& fault : testsupport::TextAudit::OutOfTheirBox()) ADD_FAILURE() << fault;
}

// A second Send while a reply streams, at each frame of that window, by the button or by code.
struct SendDuringReplyCase {
    const char* name;
    bool afterFirstWords;  // counted from the first words on screen, else from the first Send
    int frames;
    // The closed button stops a press by itself; calling Send() directly goes round the button and
    // checks the manager's own refusal.
    bool byButton;
};

class SendDuringReplyTest : public NpcChatTest, public ::testing::WithParamInterface<SendDuringReplyCase> {};

TEST_P(SendDuringReplyTest, WaitsForTheReplyAndSendsNothing) {
    const SendDuringReplyCase c = GetParam();
    // The standing reply answers later requests, while the gated one is used up by the first. If
    // the refused line were sent after all, it would reach the proxy and raise the request count
    // to 2.
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Right: question one."}), "text/event-stream"));
    GateNextReply("Welcome ", "aboard!");
    ButtonNamed("QuizMaster")->Press();
    Say("Hello!");
    // No frame has run since the press, so Send must close within the press itself and not on the
    // next update.
    EXPECT_TRUE(SendShowsWaiting(true));
    if (c.afterFirstWords) {
        // The chunk is "Welcome " with a trailing space, but blank edges are trimmed from what is
        // shown, so the wait is for "Welcome".
        ASSERT_TRUE(TickUntilAnswer("Welcome"));
    }
    for (int i = 0; i < c.frames; ++i) {
        Tick();
        ASSERT_TRUE(SendShowsWaiting(true)) << "frame " << i;
    }
    // The field can still be written during the wait, and the refused Send must leave this text in
    // it.
    Find("ChatInput")->GetComponent<engine::InputField>()->SetText("Second line");
    if (c.byButton)
        ButtonNamed("SendChatButton")->Press();
    else
        chat->Send();
    EXPECT_TRUE(SendShowsWaiting(true));

    proxy.Release();
    Settle(1);
    EXPECT_EQ(proxy.RequestCount(), 1u);
    EXPECT_EQ(Answer(), "Welcome aboard!");
    EXPECT_EQ(Lines().Count(), 2) << "the refused line is not in the conversation";
    EXPECT_EQ(Typed(), "Second line") << "the refused line is still there to send";
    EXPECT_TRUE(SendShowsWaiting(false));

    // The text is not typed again: the press sends what the refused attempt left in the field.
    ButtonNamed("SendChatButton")->Press();
    Settle(2);
    ASSERT_EQ(proxy.RequestCount(), 2u);
    const auto messages = LastBody()["messages"];
    ASSERT_EQ(messages.size(), 3u) << messages.dump();
    EXPECT_EQ(messages[2]["content"], "Second line");
    EXPECT_EQ(Answer(), "Right: question one.");
    // Two exchanges of two lines each; the refused attempt added none.
    EXPECT_EQ(Lines().Count(), 4);
}

// With zero frames the loop is skipped, and the second Send falls in the same frame as the first
// Send or as the check that saw the first words.
INSTANTIATE_TEST_SUITE_P(
    EveryFrame, SendDuringReplyTest,
    ::testing::Values(SendDuringReplyCase{"SameFrameAsSend", false, 0, true}, SendDuringReplyCase{"OneFrameAfterSend", false, 1, true},
                      SendDuringReplyCase{"TwoFramesAfterSend", false, 2, true},
                      SendDuringReplyCase{"ThreeFramesAfterSend", false, 3, true},
                      SendDuringReplyCase{"AsTheFirstWordsShow", true, 0, true},
                      SendDuringReplyCase{"OneFrameIntoTheWords", true, 1, true},
                      SendDuringReplyCase{"TwoFramesIntoTheWords", true, 2, true},
                      SendDuringReplyCase{"ThreeFramesIntoTheWords", true, 3, true},
                      SendDuringReplyCase{"ByCodeSameFrameAsSend", false, 0, false},
                      SendDuringReplyCase{"ByCodeIntoTheWords", true, 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Ways a reply under way is dropped: its end never shows, and Send is free again.
struct DropCase {
    const char* name;
    // Gets the running fixture, so each way of dropping a reply can be written as a small function
    // beside its expected result.
    std::function<void(NpcChatTest&)> drop;
    std::string shown;  // the newest line afterwards
};

class DroppedReplyTest : public NpcChatTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedReplyTest, FreesSendAndItsEndNeverShows) {
    GateNextReply("Welcome ", "aboard!");
    ButtonNamed("QuizMaster")->Press();
    Say("Hello!");
    ASSERT_TRUE(TickUntilAnswer("Welcome"));
    // The reply is dropped while its second half is still held back; that half is released
    // afterwards, when it must no longer reach the conversation.
    GetParam().drop(*this);
    Tick();
    EXPECT_TRUE(SendShowsWaiting(false));
    proxy.Release();
    // Settle(1) would not do here, since the one request has long been seen. Ten plain ticks give
    // the late words time to show up if they were still being listened to.
    Tick(10);
    EXPECT_EQ(Answer(), GetParam().shown);
    // Sent again, the line goes once.
    proxy.OnCompletion(FakeReply::Text(200, FakeChatProxy::Stream({"Hi."}), "text/event-stream"));
    Say("Hello!");
    Settle(2);
    ASSERT_EQ(proxy.RequestCount(), 2u);
    // Three messages again: the line from the dropped exchange was taken out of the session, so
    // the repeat stands alone.
    EXPECT_EQ(LastBody()["messages"].size(), 3u) << LastBody()["messages"].dump();
}

// Closing and reopening the panel keeps the conversation and adds a notice that the reply was
// dropped, while choosing another character leaves no such notice as the newest line.
INSTANTIATE_TEST_SUITE_P(
    Ways, DroppedReplyTest,
    ::testing::Values(DropCase{"ClosingThePanel",
                               [](NpcChatTest& test) {
                                   test.panel->SetActive(false);
                                   test.panel->SetActive(true);
                               },
                               NpcManager::DROPPED_TEXT},
                      DropCase{"ChoosingAnotherCharacter",
                               [](NpcChatTest& test) { test.Press("ShopKeeper"); }, ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {
TEST_F(NpcChatTest, SaveJsonWritesTheSessionIntoTheDataFolder) {
    // Choosing a character is enough to fill the session with its two instructions, so there is
    // something to save before a line is sent.
    ButtonNamed("QuizMaster")->Press();
    ASSERT_TRUE(chat->SaveJson());
    const auto text = engine::Files::ReadText(dir.File("ConfigInkModel.json"));
    // The read gives no value when the file is missing, so this must hold before the text is
    // parsed.
    ASSERT_TRUE(text);
    const auto saved = nlohmann::json::parse(*text);
    EXPECT_EQ(saved["mask"]["modelConfig"]["model"], "gpt-4o-mini");
    ASSERT_EQ(saved["messages"].size(), 2u);
    EXPECT_EQ(saved["messages"][0]["role"], "system");
}
}  // namespace
