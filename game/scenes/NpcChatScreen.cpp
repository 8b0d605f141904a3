#include "game/scenes/NpcChatScreen.h"

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ServiceSettings.h"
#include "engine/ui/InputField.h"
#include "game/account/NPCPanelController.h"
#include "game/account/UserPanel.h"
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

template <typename T>
void CharacterButton(engine::GameObject* panel, const char* objectName, const char* caption, engine::Rect area) {
    auto* button = UiBuilder::Button(panel, objectName, area, ACCENT, caption, 22);
    auto* npc = button->gameObject->AddComponent<T>();
    button->onClick.AddListener([npc] { npc->Talk(); });
}
}  // namespace

engine::GameObject* BuildNpcChatPanel(engine::GameObject* parent, std::function<void()> onClose) {
    auto* panel = UiBuilder::FillPanel(parent, "NpcChatPanel", BACKDROP)->gameObject;
    panel->SetActive(false);
    UiBuilder::Label(panel, "Title", {30, 870, 400, 56}, "Talk to someone", 30, engine::TextAnchor::MiddleLeft);
    UiBuilder::Button(panel, "CloseChatButton", {460, 870, 56, 56}, BOX, "X", 26, [panel, onClose] {
        if (onClose)
            onClose();
        else
            panel->SetActive(false);
    });
    // Each button's object name picks the character's dialogue text.
    CharacterButton<NPCQuizMaster>(panel, "QuizMaster", "Quiz master", {30, 790, 230, 60});
    CharacterButton<NPCShopKeeper>(panel, "ShopKeeper", "Shopkeeper", {280, 790, 230, 60});

    UiBuilder::Panel(panel, "AnswerBox", {30, 330, 480, 430}, BOX);
    auto* answer = UiBuilder::Label(panel, "Answer", {50, 350, 440, 390}, NpcManager::CHOOSE_TEXT, 22,
                                    engine::TextAnchor::UpperLeft);
    answer->overflowMode = engine::Text::Overflow::Truncate;

    auto* fieldBack = UiBuilder::Panel(panel, "ChatInput", {30, 240, 350, 64}, FIELD);
    auto* field = fieldBack->gameObject->AddComponent<engine::InputField>();
    field->characterLimit = 300;
    field->textComponent = UiBuilder::Label(fieldBack->gameObject, "Text", {12, 0, 326, 64}, "", 22, engine::TextAnchor::MiddleLeft,
                                            Color::Black());
    auto* hint = UiBuilder::Label(fieldBack->gameObject, "Placeholder", {12, 0, 326, 64}, "Say something...", 22,
                                  engine::TextAnchor::MiddleLeft, {0.35f, 0.37f, 0.45f, 1});
    field->placeholder = hint;

    // The manager reads its widgets when it wakes, so it is added last.
    auto* manager = panel->AddComponent<NpcManager>();
    manager->output = answer;
    manager->inputField = field;
    UiBuilder::Button(panel, "SendChatButton", {395, 240, 115, 64}, ACCENT, "Send", 24, [manager] { manager->Send(); });
    return panel;
}

void BuildNpcChat(engine::Scene& scene, UserPanel* accountPanel) {
    OpenAI::OpenAIApi::accessTokenSource = [] {
        auto* auth = QuillFramework::Auth::SupabaseManager::Instance;
        return auth ? auth->GetAccessToken().value_or("") : std::string();
    };
    engine::GameObject* canvas = UiBuilder::Canvas(scene, "NpcChatCanvas", 56);
    // The controller shows and hides this holder; the panel inside stays shown.
    engine::GameObject* holder = UiBuilder::Fill(canvas, "NpcChat");
    auto* controller = holder->AddComponent<QuillFramework::Example::NPCPanelController>();
    engine::GameObject* panel = BuildNpcChatPanel(holder, [controller] { controller->ClosePanel(); });
    panel->SetActive(true);
    auto* manager = panel->GetComponent<NpcManager>();
    manager->openai.configuration.host = engine::ServiceSettings::Get(engine::ServiceSettings::CREDIT_URL);
    manager->openai.configuration.keyPrefix = engine::ServiceSettings::Get(engine::ServiceSettings::CHAT_KEY_PREFIX);
    if (!accountPanel || !accountPanel->userPanel) return;
    controller->button = UiBuilder::Button(accountPanel->userPanel, "OpenChat", {235, 20, 205, 60}, UiBuilder::BUTTON_DARK, "Chat", 24,
                                           [accountPanel, controller] {
                                               accountPanel->CloseUserPanel();
                                               controller->OpenPanel();
                                           });
}
