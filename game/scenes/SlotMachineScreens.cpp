/*
 * Builds the slot machine panel out of UiBuilder pieces and fills its three components from a JSON
 * resource. Build creates the dealer and the mascot first, then the machine, whose handler
 * receives pointers to both along with the buttons, the covers and the jade text. ApplyValues then
 * writes the tuning values into all three components, so it has to run after they exist and before
 * the price label is written from the handler's cost. The canvas is handed to the switcher and
 * hidden as the last step.
 */
#include "game/scenes/SlotMachineScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/arcade/slots/PomPomSlotMachine.h"
#include "game/arcade/slots/QingqueSlotMachine.h"
#include "game/arcade/slots/SlotMachineHandler.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UiBuilder.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color MACHINE{0.42f, 0.16f, 0.3f, 1};
const Color SLOT{0.95f, 0.9f, 0.8f, 1};

// Collects the strings of one array in file order. A missing key or a value that is not an array
// gives an empty list, and entries that are not strings are dropped without a log line: ["Hi", 3,
// "Bye"] gives two lines. The contains test must come first, because indexing a const json object
// with an absent key is undefined behaviour.
std::vector<std::string> Lines(const nlohmann::json& values, const char* key) {
    std::vector<std::string> lines;
    if (values.contains(key) && values[key].is_array())
        for (const auto& line : values[key])
            if (line.is_string()) lines.push_back(line.get<std::string>());
    return lines;
}

}  // namespace

// The three pointers are used unchecked, so they must not be null. Prize tiers are appended to the
// handler's list, so a second call on the same handler would add the rows again, while the
// dialogue lists are replaced.
void SlotMachineScreens::ApplyValues(const std::optional<std::string>& text, SlotMachineHandler* handler, PomPomSlotMachine* pompom,
                                     QingqueSlotMachine* qingque) {
    using engine::JsonRead;
    // With exceptions turned off, bad syntax gives a discarded value and missing text gives a null
    // one. Neither is an object, so the single test below catches both cases.
    const auto values = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // Leaving here keeps the built-in numbers, adds no prize tier and leaves the dialogue lists
    // untouched.
    if (!values.is_object()) {
        engine::Log::Error("values/slotmachine.json is missing or not a JSON object; the slot machine has no prize table");
        return;
    }
    if (values.contains("slotMachineRewards") && values["slotMachineRewards"].is_array())
        for (const auto& entry : values["slotMachineRewards"]) {
            const auto* tier = JsonRead::Member(entry, "tier");
            const auto* rate = JsonRead::Member(entry, "rate");
            // The integer test comes before the conversion so that a fraction is refused, not
            // rounded: 2 is accepted, but 2.5 and even 2.0 are floating-point numbers to the
            // parser and make the entry broken.
            const auto tierValue = tier && tier->is_number_integer() ? JsonRead::As<int>(*tier) : std::nullopt;
            const auto rateValue = rate ? JsonRead::As<float>(*rate) : std::nullopt;
            if (!tierValue || !rateValue) {
                engine::Log::Error(std::string(VALUES) + ": a prize tier needs an integer \"tier\" and a number \"rate\", not " + entry.dump());
                handler->slotMachineRewards.push_back({0, 0});  // keeps the table broken, so it is refused whole
                continue;
            }
            handler->slotMachineRewards.push_back({*tierValue, *rateValue});
        }
    JsonRead::ReadOrKeep(values, "stellarJadeRequired", handler->stellarJadeRequired, VALUES);
    JsonRead::ReadOrKeep(values, "lightUpCount", handler->lightUpCount, VALUES);
    JsonRead::ReadOrKeep(values, "initialSpeed", handler->initialSpeed, VALUES);
    JsonRead::ReadOrKeep(values, "slowdownFactor", handler->slowdownFactor, VALUES);
    JsonRead::ReadOrKeep(values, "rotateSpeed", pompom->rotateSpeed, VALUES);
    JsonRead::ReadOrKeep(values, "rotateRange", pompom->rotateRange, VALUES);
    JsonRead::ReadOrKeep(values, "lookUpZ", pompom->lookUpZ, VALUES);
    JsonRead::ReadOrKeep(values, "lookMiddleZ", pompom->lookMiddleZ, VALUES);
    JsonRead::ReadOrKeep(values, "lookDownZ", pompom->lookDownZ, VALUES);
    // Unlike the numbers above, dialogue has no built-in fallback here: a missing key empties that
    // list.
    qingque->normalDialogues = Lines(values, "normalDialogues");
    qingque->playerRollDialogues = Lines(values, "playerRollDialogues");
    qingque->happyDialogues = Lines(values, "happyDialogues");
    qingque->surprisedDialogues = Lines(values, "surprisedDialogues");
    qingque->sadDialogues = Lines(values, "sadDialogues");
    qingque->angryDialogues = Lines(values, "angryDialogues");
}

// Returns the handler that sits on the machine object. The switcher may be null; the panel is then
// built and hidden but registered nowhere.
SlotMachineHandler* SlotMachineScreens::Build(engine::Scene& scene, PanelSwitcher* switcher) {
    GameObject* canvas = UiBuilder::Canvas(scene, "SlotMachinePanel", 5);
    GameObject* page = UiBuilder::FillPanel(canvas, "Page", UiBuilder::NIGHT)->gameObject;
    UiBuilder::Label(page, "Title", {140, 878, 260, 68}, "Slot Machine", 38);
    GameObject* jade = UiBuilder::Panel(page, "JadeBar", {16, 800, 508, 60}, Color(0.1f, 0.12f, 0.26f, 1))->gameObject;
    UiBuilder::Panel(jade, "JadeIcon", {14, 10, 40, 40}, Color::White(), ContentSprites::Get("stellar-jade"))->raycastTarget = false;
    engine::Text* jadeText = UiBuilder::Label(jade, "CurrentStellarJade", {62, 0, 200, 60}, "0", 28, TextAnchor::MiddleLeft);

    // The dealer: her portrait, the face she makes and her speech bubble.
    GameObject* dealer = UiBuilder::Rect(page, "Qingque", {16, 500, 230, 290});
    auto* qingque = dealer->AddComponent<QingqueSlotMachine>();
    engine::Image* portrait = UiBuilder::Panel(dealer, "Portrait", {0, 0, 230, 290}, Color::White(), CollectionArt::Get("character/qingque"));
    portrait->preserveAspect = true;
    portrait->raycastTarget = false;
    qingque->qingqueImage = UiBuilder::Panel(dealer, "Face", {160, 220, 64, 64}, Color::White());
    qingque->qingqueImage->raycastTarget = false;
    qingque->normalQingqueSprite = ContentSprites::Get("slots/face-normal");
    qingque->happyQingqueSprite = ContentSprites::Get("slots/face-happy");
    qingque->surprisedQingqueSprite = ContentSprites::Get("slots/face-surprised");
    qingque->sadQingqueSprite = ContentSprites::Get("slots/face-sad");
    qingque->angryQingqueSprite = ContentSprites::Get("slots/face-angry");
    qingque->qingqueImage->sprite = qingque->normalQingqueSprite;
    // The bubble is a child of the page, not of the dealer, so its rectangle is in page
    // coordinates.
    GameObject* bubble = UiBuilder::Panel(page, "ChatBubble", {256, 660, 268, 124}, UiBuilder::PAPER)->gameObject;
    qingque->chatBubble = bubble;
    qingque->dialogueText = UiBuilder::Label(bubble, "Dialogue", {10, 6, 248, 112}, "", 20, TextAnchor::MiddleCenter, UiBuilder::INK);
    bubble->SetActive(false);

    // The mascot: a swaying body with a head that follows the light.
    GameObject* mascot = UiBuilder::Rect(page, "PomPom", {330, 500, 160, 150});
    auto* pompom = mascot->AddComponent<PomPomSlotMachine>();
    pompom->pompomBodyNormalSprite = ContentSprites::Get("slots/pompom-body");
    pompom->pompomBodyHandsUpSprite = ContentSprites::Get("slots/pompom-handsup");
    pompom->pompomBodyImage = UiBuilder::Panel(mascot, "Body", {30, 0, 100, 100}, Color::White(), pompom->pompomBodyNormalSprite);
    pompom->pompomBodyImage->raycastTarget = false;
    engine::Image* head = UiBuilder::Panel(mascot, "Head", {50, 92, 60, 60}, Color::White(), ContentSprites::Get("slots/pompom-head"));
    head->raycastTarget = false;
    // Only the head's transform is handed over, so it can turn without the body.
    pompom->pompomHead = head->gameObject->transform();

    GameObject* machine = UiBuilder::Panel(page, "Machine", {20, 170, 500, 310}, MACHINE)->gameObject;
    auto* handler = machine->AddComponent<SlotMachineHandler>();
    struct TierLook {
        const char* name;
        const char* icon;
        const char* caption;
    };
    // The looks are fixed here and do not come from the JSON, so a changed prize table does not
    // change these icons or captions.
    const TierLook tiers[] = {{"Tier1", "pack/costume_pack_nurse", "Nurse pack"},
                              {"Tier2", "pack/costume_pack_butler", "Costume"},
                              {"Tier3", "item/banana", "Snack"}};
    for (int i = 0; i < 3; ++i) {
        // Slots start at x 16, 176 and 336. Each is 148 wide, which leaves gaps of 12 and ends the
        // last one at 484, the same margin of 16 as on the left of the 500 wide machine.
        GameObject* slot = UiBuilder::Panel(machine, tiers[i].name, {static_cast<float>(16 + i * 160), 60, 148, 230}, SLOT)->gameObject;
        engine::Image* icon = UiBuilder::Panel(slot, "Prize", {14, 60, 120, 150}, Color::White(), ContentSprites::Get(tiers[i].icon));
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        UiBuilder::Label(slot, "Caption", {4, 10, 140, 44}, tiers[i].caption, 20, TextAnchor::MiddleCenter, UiBuilder::INK);
        // Added after the icon and caption so that it shades both. Covers are pushed in slot
        // order, so index 0 in the handler's list belongs to Tier1.
        engine::Image* cover = UiBuilder::Panel(slot, "Cover", {0, 0, 148, 230}, Color(0, 0, 0, 0.3f));
        cover->raycastTarget = false;
        handler->rewardTierCovers.push_back(cover);
    }
    // Stays empty until the cost is known, and must remain the last text added under the machine,
    // because it is found again by that position.
    UiBuilder::Label(machine, "Price", {16, 8, 468, 44}, "", 22);
    handler->rollButton = UiBuilder::Button(page, "RollButton", {120, 50, 300, 96}, UiBuilder::CONFIRM, "Roll", 34, [handler] { handler->Roll(); });
    handler->rollButton->gameObject->AddComponent<UIButton>();
    // The switcher is looked up when the button is pressed, not captured, so the button does
    // nothing when no instance exists.
    handler->closeButton = UiBuilder::Button(page, "CloseSlotMachine", {16, 884, 120, 56}, UiBuilder::BUTTON_DARK, "Back", 24, [] {
        if (PanelSwitcher::Instance) PanelSwitcher::Instance->OpenPlayModeSelectPanel();
    });
    handler->currentStellarJadeText = jadeText;
    handler->pompom = pompom;
    handler->qingque = qingque;
    ApplyValues(engine::Files::ReadResource(VALUES), handler, pompom, qingque);
    // The last text under the machine is the price label, since the slot captions come before it
    // and the roll button belongs to the page. Adding another text to the machine after the label
    // would put the price in the wrong place.
    machine->GetComponentsInChildren<engine::Text>(true).back()->text =
        std::to_string(handler->stellarJadeRequired) + " <sprite name=stellar-jade> a roll";
    if (switcher) switcher->slotMachinePanel = canvas;
    canvas->SetActive(false);
    return handler;
}
