/*
 * Builds the free-jade overlay and hands its parts to the components that run it. The overlay
 * starts hidden; a controller on a separate root receives the panel and its close button, while
 * the warp manager gets the panel alone. Neither the claim nor the open and close buttons get a
 * click action here, so their behaviour comes from the components that hold them.
 */
#include "game/scenes/FreePullsScreens.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsPanelController.h"
#include "game/ads/OpenAdsButton.h"
#include "game/ads/WatchAdsPanel.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UiBuilder.h"
#include "game/warp/GachaManager.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color OPEN{0.18f, 0.36f, 0.62f, 1};
}  // namespace

// The banner page and the manager may each be null; the panel is still built, only without that
// way in.
WatchAdsPanel* FreePullsScreens::Build(engine::Scene& scene, GameObject* bannerPage, GachaManager* gm) {
    GameObject* canvas = UiBuilder::Canvas(scene, "FreePulls", 33);
    GameObject* panel = UiBuilder::Fill(canvas, "WatchAdsPanel");
    UiBuilder::FillPanel(panel, "Dim", Color(0, 0, 0, 0.6f));
    GameObject* box = UiBuilder::Panel(panel, "Box", {40, 270, 460, 420}, UiBuilder::PAPER)->gameObject;
    UiBuilder::Label(box, "Title", {20, 340, 420, 60}, "Free Stellar Jade", 32, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Panel(box, "JadeIcon", {150, 266, 56, 56}, Color::White(), ContentSprites::Get("stellar-jade"))->raycastTarget = false;
    // Fixed text, not read from the code that grants the reward, so the two must be changed
    // together.
    UiBuilder::Label(box, "Reward", {210, 266, 200, 56}, "12800", 30, TextAnchor::MiddleLeft, UiBuilder::INK);
    auto* watch = panel->AddComponent<WatchAdsPanel>();
    watch->cooldownText = UiBuilder::Label(box, "CooldownText", {20, 152, 420, 96}, "", 24, TextAnchor::MiddleCenter, UiBuilder::INK);
    watch->adFailedText = UiBuilder::Label(box, "AdFailedText", {20, 116, 420, 30}, WatchAdsPanel::AD_FAILED_TEXT, 20, TextAnchor::MiddleCenter, UiBuilder::INK);
    watch->adFailedText->gameObject->SetActive(false);
    // Created with an empty caption because the real label is added just below, where the panel
    // can keep a pointer to it and change its text.
    watch->confirmButton = UiBuilder::Button(box, "ConfirmFreePulls", {24, 28, 220, 80}, UiBuilder::CONFIRM, "", 0);
    watch->confirmButton->gameObject->AddComponent<UIButton>();
    watch->buttonText = UiBuilder::Label(watch->confirmButton->gameObject, "Label", {6, 0, 208, 80}, "Free Gems", WatchAdsPanel::LABEL_SIZE);
    engine::Button* close = UiBuilder::Button(box, "CloseFreePulls", {260, 28, 176, 80}, UiBuilder::CANCEL, "Close", 26);
    // Only the panel is hidden; its canvas stays active.
    panel->SetActive(false);

    // Kept outside the panel, so that hiding the panel does not switch off the controller that has
    // to show it again.
    GameObject* controllerRoot = scene.CreateGameObject("AdsPanelController");
    auto* controller = controllerRoot->AddComponent<AdsPanelController>();
    controller->adsForFreeJadePanel = panel;
    controller->closeButton = close;

    if (bannerPage) {
        engine::Button* open = UiBuilder::Button(bannerPage, "OpenAdsButton", {400, 842, 130, 52}, OPEN, "Free Gems", 22);
        open->gameObject->AddComponent<UIButton>();
        // This component on the button stands in for a click handler.
        open->gameObject->AddComponent<OpenAdsButton>();
    }
    if (gm) gm->watchAdsPanel = panel;
    return watch;
}
