/*
 * Builds the character chat in two layers. BuildNpcChatPanel makes a panel that can stand under
 * any parent, with character buttons, a transcript, an input field and the manager that joins
 * them. BuildNpcChat places it in the main scene, under a holder that a controller shows and
 * hides, points it at the chat service and adds the opening button to the account panel. The
 * access token is fetched through a static hook rather than stored.
 */
#include "game/scenes/NpcChatScreen.h"

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ServiceSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "game/account/NPCPanelController.h"
#include "game/account/UserPanel.h"
#include "game/npc/ChatTranscript.h"
#include "game/npc/NPCQuizMaster.h"
#include "game/npc/NPCShopKeeper.h"
#include "game/npc/NpcManager.h"
#include "game/core/ui/UiBuilder.h"

namespace {
using engine::Color;

using namespace QuillFramework::NPC;

const Color BACKDROP{0.06f, 0.07f, 0.13f, 0.96f};
const Color BOX{0.13f, 0.15f, 0.25f, 1};
const Color ACCENT{0.36f, 0.42f, 0.86f, 1};
const Color FIELD{0.94f, 0.95f, 1, 1};
const Color CHARACTER_LINE{0.22f, 0.25f, 0.4f, 1};

// T is the character's component and must offer displayName and Talk(). It is attached to the
// button's own object, so the listener can only be added once the button exists.
template <typename T>
void CharacterButton(engine::GameObject* panel, const char* objectName, const char* caption, engine::Rect area) {
    auto* button = UiBuilder::Button(panel, objectName, area, ACCENT, caption, 22);
    auto* npc = button->gameObject->AddComponent<T>();
    npc->displayName = caption;
    button->onClick.AddListener([npc] { npc->Talk(); });
}

ChatTranscript* Conversation(engine::GameObject* panel) {
    engine::Image* box = UiBuilder::Panel(panel, "Conversation", {30, 320, 480, 450}, BOX);
    // The mask cuts off lines that scroll out of the box; showing its graphic keeps the box's own
    // background visible.
    box->gameObject->AddComponent<engine::Mask>()->showMaskGraphic = true;
    auto* scroll = box->gameObject->AddComponent<engine::ScrollRect>();
    engine::GameObject* lines = box->gameObject->CreateChild("Lines");
    auto* content = engine::RectTransform::Ensure(lines);
    // Anchored and pivoted at the top left, so added height extends downwards and the first line
    // keeps its place.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->anchoredPosition = {10, -10};
    // The width is the box's 480 less 10 on each side. The height starts at 0 because there are no
    // lines yet.
    content->sizeDelta = {460, 0};
    scroll->content = content;
    auto* transcript = box->gameObject->AddComponent<ChatTranscript>();
    transcript->scroll = scroll;
    transcript->content = content;
    transcript->characterColor = CHARACTER_LINE;
    transcript->playerColor = ACCENT;
    // A child of the box, not of the scrolled lines, so it stays put. It is centred in height:
    // (450 - 100) / 2 = 175.
    transcript->hint = UiBuilder::Label(box->gameObject, "Hint", {20, 175, 440, 100}, NpcManager::CHOOSE_TEXT, 22,
                                        engine::TextAnchor::MiddleCenter, {0.75f, 0.77f, 0.85f, 1});
    // Lets drags over the hint reach the scroll area.
    transcript->hint->raycastTarget = false;
    return transcript;
}
}  // namespace

// Returns the panel inactive, and the caller must show it. An empty onClose is allowed: the close
// button then hides the panel itself.
engine::GameObject* BuildNpcChatPanel(engine::GameObject* parent, std::function<void()> onClose) {
    auto* panel = UiBuilder::FillPanel(parent, "NpcChatPanel", BACKDROP)->gameObject;
    // Hidden before its parts are added, so the manager has all its widgets before the panel is
    // first shown.
    panel->SetActive(false);
    auto* title = UiBuilder::Label(panel, "Title", {30, 870, 420, 56}, NpcManager::TITLE_TEXT, 30, engine::TextAnchor::MiddleLeft);
    title->enableWordWrapping = false;
    UiBuilder::Button(panel, "CloseChatButton", {460, 870, 56, 56}, BOX, "X", 26, [panel, onClose] {
        if (onClose)
            onClose();
        else
            panel->SetActive(false);
    });
    // Each button's object name picks the character's dialogue text.
    CharacterButton<NPCQuizMaster>(panel, "QuizMaster", "Quiz master", {30, 790, 230, 60});
    CharacterButton<NPCShopKeeper>(panel, "ShopKeeper", "Shopkeeper", {280, 790, 230, 60});

    ChatTranscript* transcript = Conversation(panel);

    auto* fieldBack = UiBuilder::Panel(panel, "ChatInput", {30, 240, 350, 64}, FIELD);
    auto* field = fieldBack->gameObject->AddComponent<engine::InputField>();
    field->characterLimit = 300;
    // The typed text and the placeholder share one area, so the first letter appears where the
    // placeholder began.
    field->textComponent = UiBuilder::Label(fieldBack->gameObject, "Text", {12, 0, 326, 64}, "", 22, engine::TextAnchor::MiddleLeft,
                                            Color::Black());
    auto* hint = UiBuilder::Label(fieldBack->gameObject, "Placeholder", {12, 0, 326, 64}, "Say something...", 22,
                                  engine::TextAnchor::MiddleLeft, {0.35f, 0.37f, 0.45f, 1});
    field->placeholder = hint;

    // The manager reads its widgets when it wakes, so it is added last.
    auto* manager = panel->AddComponent<NpcManager>();
    manager->transcript = transcript;
    manager->title = title;
    manager->inputField = field;
    // Made after the manager because its click handler captures the manager's pointer.
    manager->sendButton = UiBuilder::Button(panel, "SendChatButton", {395, 240, 115, 64}, ACCENT, NpcManager::SEND_TEXT, 24,
                                            [manager] { manager->Send(); });
    // The caption is kept apart from the button so that its text can be changed later; the search
    // includes inactive children, which matters as the panel is hidden now.
    manager->sendCaption = manager->sendButton->gameObject->GetComponentInChildren<engine::Text>(true);
    return panel;
}

void BuildNpcChat(engine::Scene& scene, UserPanel* accountPanel) {
    // Asked at call time, so it follows sign-in and sign-out; with no auth manager or no token it
    // gives an empty string.
    OpenAI::OpenAIApi::accessTokenSource = [] {
        auto* auth = QuillFramework::Auth::SupabaseManager::Instance;
        return auth ? auth->GetAccessToken().value_or("") : std::string();
    };
    engine::GameObject* canvas = UiBuilder::Canvas(scene, "NpcChatCanvas", 56);
    // The controller shows and hides this holder; the panel inside stays shown.
    engine::GameObject* holder = UiBuilder::Fill(canvas, "NpcChat");
    auto* controller = holder->AddComponent<QuillFramework::Example::NPCPanelController>();
    // Closing goes through the controller, so the holder is hidden and the panel inside is left as
    // it is.
    engine::GameObject* panel = BuildNpcChatPanel(holder, [controller] { controller->ClosePanel(); });
    // Undoes the builder's hiding; otherwise showing the holder would reveal nothing.
    panel->SetActive(true);
    auto* manager = panel->GetComponent<NpcManager>();
    manager->openai.configuration.host = engine::ServiceSettings::Get(engine::ServiceSettings::CREDIT_URL);
    manager->openai.configuration.keyPrefix = engine::ServiceSettings::Get(engine::ServiceSettings::CHAT_KEY_PREFIX);
    // Without an account panel there is no place for the opening button; the chat itself is
    // already complete and configured by this point.
    if (!accountPanel || !accountPanel->userPanel) return;
    controller->button = UiBuilder::Button(accountPanel->userPanel, "OpenChat", {235, 20, 205, 60}, UiBuilder::BUTTON_DARK, "Chat", 24,
                                           [accountPanel, controller] {
                                               // The account panel is closed first, so the two
                                               // screens do not lie over each other.
                                               accountPanel->CloseUserPanel();
                                               controller->OpenPanel();
                                           });
}
