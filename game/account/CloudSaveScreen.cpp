/*
 * Lays out the cloud save canvas and stores in CloudSavePanel the parts it works with. Three
 * full-canvas layers are made in drawing order: the comparison of device and cloud, the
 * confirmation over it, and the loading cover over both. The confirmation and the note about a
 * lacking cloud copy are switched off here, while the other two layers are left active.
 */
#include "game/account/CloudSaveScreen.h"

#include "engine/core/GameObject.h"
#include "game/core/ui/CloudSavePanel.h"
#include "game/core/ui/UiBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color GREY{0.38f, 0.38f, 0.44f, 1};
const Color BLUE{0.15f, 0.38f, 0.7f, 1};
const Color DIM{0, 0, 0, 0.6f};

// Returns the full-canvas layer, so a single SetActive hides dim and box together. Build fetches
// the box with GetChild(1), so the dim must stay child 0 and the box child 1.
GameObject* Dialog(GameObject* canvas, const std::string& name, engine::Rect box) {
    GameObject* layer = UiBuilder::Fill(canvas, name);
    UiBuilder::FillPanel(layer, name + "Dim", DIM);
    UiBuilder::Panel(layer, name + "Box", box, UiBuilder::PAPER);
    return layer;
}
}  // namespace

CloudSavePanel* CloudSaveScreen::Build(engine::Scene& scene) {
    // Above the account canvases, which use 34.
    GameObject* canvas = UiBuilder::Canvas(scene, "CloudSaveCanvas", 56);
    auto* panel = canvas->AddComponent<CloudSavePanel>();

    GameObject* main = Dialog(canvas, "CloudSavePanel", {30, 220, 480, 520});
    panel->saveLoadPanel = main;
    GameObject* box = main->GetChild(1);
    UiBuilder::Label(box, "CloudTitle", {20, 454, 380, 50}, "Cloud save", 30, TextAnchor::MiddleLeft, UiBuilder::INK);
    UiBuilder::Button(box, "CloseCloudSave", {416, 458, 48, 48}, UiBuilder::CANCEL, "X", 24, [panel] { panel->CloseSavePanel(); });
    UiBuilder::Label(box, "LocalHeading", {220, 400, 120, 40}, "This device", 18, TextAnchor::MiddleCenter, GREY);
    UiBuilder::Label(box, "CloudHeading", {340, 400, 120, 40}, "Cloud", 18, TextAnchor::MiddleCenter, GREY);
    // Holds the addresses of the panel's label pointers, so one loop can both create the labels
    // and store them in the right members.
    struct Row {
        const char* name;
        const char* label;
        engine::Text** local;
        engine::Text** cloud;
    };
    const Row rows[] = {{"Jade", "Stellar Jade", &panel->stellarJadeLocal, &panel->stellarJadeCloud},
                        {"Ticket", "Special passes", &panel->ticketLocal, &panel->ticketCloud},
                        {"GoldenTrash", "Golden Trash", &panel->goldenTrashLocal, &panel->goldenTrashCloud},
                        {"Costume", "Costumes", &panel->costumeLocal, &panel->costumeCloud},
                        {"Character", "Characters", &panel->characterLocal, &panel->characterCloud}};
    // Rows step down by 54: 346, 292, 238, 184, 130. The lowest stays above the buttons, which end
    // at 30 + 64 = 94.
    float y = 346;
    for (const Row& row : rows) {
        UiBuilder::Label(box, std::string(row.name) + "Label", {20, y, 200, 46}, row.label, 22, TextAnchor::MiddleLeft, UiBuilder::INK);
        *row.local = UiBuilder::Label(box, std::string(row.name) + "Local", {220, y, 120, 46}, "", 22, TextAnchor::MiddleCenter, UiBuilder::INK);
        *row.cloud = UiBuilder::Label(box, std::string(row.name) + "Cloud", {340, y, 120, 46}, "", 22, TextAnchor::MiddleCenter, UiBuilder::INK);
        y -= 54;
    }
    // After five rows y is 76, so y + 54 = 130 is the bottom of the last row and the height is 392
    // - 130 = 262. The note thus covers the whole cloud column, and follows when rows are added.
    panel->noCloudCopyText = UiBuilder::Label(box, "NoCloudCopy", {340, y + 54, 120, 346 + 46 - (y + 54)}, CloudSavePanel::NO_CLOUD_COPY, 20,
                                              TextAnchor::MiddleCenter, GREY);
    panel->noCloudCopyText->gameObject->SetActive(false);
    UiBuilder::Button(box, "SaveToCloud", {20, 30, 210, 64}, UiBuilder::CONFIRM, "Save to cloud", 22, [panel] { panel->OpenConfirmSavePanel(); });
    UiBuilder::Button(box, "LoadFromCloud", {250, 30, 210, 64}, BLUE, "Load from cloud", 22, [panel] { panel->OpenConfirmLoadPanel(); });

    GameObject* confirm = Dialog(canvas, "CloudConfirm", {50, 330, 440, 300});
    panel->confirmPanel = confirm;
    GameObject* confirmBox = confirm->GetChild(1);
    panel->confirmMessage = UiBuilder::Label(confirmBox, "CloudConfirmMessage", {20, 100, 400, 180}, "", 20, TextAnchor::MiddleCenter, UiBuilder::INK);
    // Made without a handler, because this one dialog serves both saving and loading;
    // CloudSavePanel reaches it through this pointer.
    panel->confirmButton = UiBuilder::Button(confirmBox, "CloudConfirmButton", {20, 24, 190, 64}, UiBuilder::CONFIRM, "Confirm", 24);
    UiBuilder::Button(confirmBox, "CloudConfirmCancel", {230, 24, 190, 64}, UiBuilder::CANCEL, "Cancel", 24, [confirm] { confirm->SetActive(false); });
    confirm->SetActive(false);

    // Made last so that it lies over the comparison and the confirmation.
    GameObject* loading = UiBuilder::Fill(canvas, "CloudLoading");
    UiBuilder::FillPanel(loading, "CloudLoadingDim", DIM);
    UiBuilder::Label(loading, "CloudLoadingText", {120, 450, 300, 60}, "Please wait...", 26);
    panel->loadingScreen = loading;
    return panel;
}
