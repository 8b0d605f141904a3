#include "engine/os/StandInAdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/os/OverlayBuilder.h"

namespace engine {

StandInAdOverlay* StandInAdOverlay::Create(const std::string& adUnitId, bool rewarded, float seconds) {
    GameObject* root = OverlayBuilder::Root(OBJECT_NAME);
    if (!root) return nullptr;
    OverlayBuilder::Panel(root, "Backdrop", {0, 0, 540, 960}, Color(0.04f, 0.04f, 0.08f, 1));
    Image* badge = OverlayBuilder::Panel(root, "AdBadge", {24, 892, 64, 40}, Color(0.98f, 0.8f, 0.25f, 1));
    OverlayBuilder::Label(badge->gameObject, "Caption", {0, 0, 64, 40}, "Ad", 24, Color(0.1f, 0.1f, 0.14f, 1));
    Image* card = OverlayBuilder::Panel(root, "Creative", {40, 340, 460, 440}, Color(0.22f, 0.42f, 0.82f, 1));
    OverlayBuilder::Panel(card->gameObject, "Band", {0, 300, 460, 140}, Color(0.32f, 0.56f, 0.95f, 1));
    OverlayBuilder::Label(card->gameObject, "Title", {20, 320, 420, 100}, rewarded ? "Rewarded ad" : "Ad break", 44);
    OverlayBuilder::Label(card->gameObject, "Notice", {20, 150, 420, 130}, "A stand-in ad: nothing is loaded from or sent to an ad network.", 24);
    OverlayBuilder::Label(card->gameObject, "Unit", {20, 20, 420, 110}, "Unit: " + adUnitId, 18, Color(0.85f, 0.9f, 1, 1));

    auto* overlay = root->AddComponent<StandInAdOverlay>();
    overlay->rewarded = rewarded;
    // A negative duration counts as zero, so a rewarded ad then falls due on its first Update.
    overlay->remaining = std::max(0.0f, seconds);
    overlay->countdownText = OverlayBuilder::Label(root, "Countdown", {40, 250, 460, 60}, "", 28);
    // The button's handler holds a Handle rather than the bare pointer and tests it before calling
    // Close.
    overlay->closeButton = OverlayBuilder::AddButton(root, CLOSE_BUTTON_NAME, {396, 884, 120, 56}, Color(0.92f, 0.92f, 0.95f, 1), "Close", 24,
                                                  [h = Handle<StandInAdOverlay>(overlay)] {
                                                      if (h) h->Close();
                                                  });
    // Fills in the countdown text now, so it is not blank until the first Update.
    overlay->Refresh();
    return overlay;
}

void StandInAdOverlay::Update() {
    if (closing) return;
    remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime);
    // `rewardDue` is set before the handler is called and never reset, so the reward is raised at
    // most once per overlay.
    if (rewarded && !rewardDue && remaining <= 0) {
        rewardDue = true;
        if (onRewardDue) onRewardDue();
    }
    Refresh();
}

void StandInAdOverlay::Refresh() {
    if (!countdownText) return;
    // Rounded up, so 4.2 seconds left reads as 5, and the text announces the end only when
    // `remaining` has reached zero.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (rewarded)
        countdownText->text = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned. You can close the ad.";
    else
        countdownText->text = seconds > 0 ? "The ad ends in " + std::to_string(seconds) + " s" : "The ad has ended.";
}

void StandInAdOverlay::Close() {
    if (closing) return;
    // Set before the handler runs: a second Close, even from inside onClosed, returns at once, and
    // Update stops counting, so no reward can fall due after closing.
    closing = true;
    if (onClosed) onClosed();
    Destroy(gameObject);
}

}  // namespace engine
