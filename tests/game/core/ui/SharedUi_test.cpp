/*
 * Drives the shared UI widgets (popup, panel switcher, busy overlay, press button, terms panel,
 * radial layout, blocker and mask-ignoring button) on a headless screen. Each test builds plain
 * scene objects, fills in the widget's public fields by hand, then calls the widget or injects
 * taps and ticks the runtime to let fades and animations move on. Several widgets are reached
 * through static pointers or static hooks, which outlive a single test. The fixture therefore
 * resets the popup and overlay pointers before each test, and tests that install a hook remove it
 * before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/Analytics.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/RadialLayoutGroup.h"
#include "game/core/ui/IgnoreMaskingUI.h"
#include "game/core/ui/TermsOfServicePanel.h"
#include "game/core/ui/UIBlocker.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIPopup.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
// Members are built in declaration order and destroyed in reverse, so the screen and the data
// folder exist before the runtime and the scene and outlast them.
class SharedUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so nothing runs without a working
        // screen.
        ASSERT_TRUE(screen.ok());
        // Both pointers are static and would otherwise still name objects from an earlier test's
        // scene.
        UIPopup::Instance = nullptr;
        IAPLoadingOverlay::Instance = nullptr;
        Analytics::StartRecording();
    }
    void TearDown() override { Analytics::StopRecording(); }
    void Run(float seconds) {
        // Run rounds up to whole ticks of 0.05 s. The small slack keeps float error in the running
        // sum from adding a tick: Run(0.1f) ticks at t = 0 and t = 0.05, then stops because 0.1 is
        // not below 0.0999.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) runtime.Tick(0.05f);
    }
    UIPopup* MakePopup() {
        auto* root = ui.Rect("Popup", {0, 0, 540, 960});
        auto* dim = ui.Panel("Dim", {0, 0, 540, 960}, {0, 0, 0, 0.5f}, root)->gameObject;
        auto* panel = ui.Panel("Panel", {70, 300, 400, 300}, Color::White(), root)->gameObject;
        auto* text = ui.Rect("Text", {20, 150, 360, 130}, panel)->AddComponent<Text>();
        // The two buttons mirror each other in the 400 wide panel: Confirm covers 20 to 180 and
        // Cancel 220 to 380, so their centres, 100 and 300, average to the panel's middle, 200.
        // The side-by-side test relies on this.
        auto* ok = ui.Panel("Confirm", {20, 20, 160, 80}, {0.3f, 0.8f, 0.3f, 1}, panel)->gameObject->AddComponent<Button>();
        auto* cancel = ui.Panel("Cancel", {220, 20, 160, 80}, {0.8f, 0.3f, 0.3f, 1}, panel)->gameObject->AddComponent<Button>();
        // Wired on the scene object before it wakes, as a scene builder does.
        root->SetActive(false);
        auto* popup = root->AddComponent<UIPopup>();
        popup->comfirmPanel = panel;
        popup->backgroundDim = dim;
        popup->confirmText = text;
        popup->confirmButton = ok;
        popup->cancelButton = cancel;
        root->SetActive(true);
        // Tests start from a hidden popup, whatever state waking left it in.
        popup->Hide();
        return popup;
    }
    testsupport::HeadlessScreen screen{270, 480};
    testsupport::TempDataDir dir;
    Runtime runtime;
    testsupport::UiScene ui;
};
}  // namespace

TEST_F(SharedUiTest, SecondOpenPopupReplacesTextAndActions) {
    UIPopup* popup = MakePopup();
    std::vector<std::string> ran;
    popup->OpenPopup("first", [&] { ran.push_back("first"); }, nullptr, true, true);
    // The second popup stores a cancel action although its Cancel button is not shown. Neither
    // that action nor the first popup's may run.
    popup->OpenPopup("second", [&] { ran.push_back("second"); }, [&] { ran.push_back("cancel2"); }, true, false);
    EXPECT_EQ(popup->confirmText->text, "second");
    EXPECT_FALSE(popup->cancelButton->gameObject->activeSelf());
    // The confirm button, which stands in the middle when shown alone.
    ui.Tap(runtime, RectTransform::Of(popup->confirmButton->gameObject)->CanvasBounds().Center());
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(SharedUiTest, ConfirmActionThatOpensAFollowUpPopupKeepsItShown) {
    UIPopup* popup = MakePopup();
    // The action reopens the same popup object from inside Confirm. If Confirm hid the popup after
    // running the action, it would close the follow-up at once. Instance was cleared in SetUp, so
    // it is set again while MakePopup runs.
    popup->OpenPopup("Buy?", [&] { UIPopup::Instance->OpenPopup("Bought!", nullptr, nullptr, true, false); }, nullptr, true, true);
    popup->Confirm();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->confirmText->text, "Bought!");
    popup->Cancel();  // no action stored: just hides
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(SharedUiTest, PopupWithNoButtonsStaysUpUntilReplacedOrHidden) {
    UIPopup* popup = MakePopup();
    popup->OpenPopup("Loading", nullptr, nullptr, false, false);
    // The first tap lands where Confirm was built (canvas x 90 to 250, y 320 to 400), the second
    // on the dim outside the panel. Neither a hidden button nor the background may close the
    // popup.
    ui.Tap(runtime, {150, 360});
    ui.Tap(runtime, {10, 10});
    EXPECT_TRUE(popup->IsShown());
    popup->Hide();
    EXPECT_FALSE(popup->IsShown());
}

// A button shown alone stands in the middle of the panel, and a popup with both puts them back in
// their places: the popups take turns on one object.
TEST_F(SharedUiTest, ALoneButtonIsCentredAndAPairStandsSideBySide) {
    UIPopup* popup = MakePopup();
    // Canvas coordinates let the panel and its children be compared directly, although their own
    // rects are relative to different parents.
    const auto centreX = [](engine::GameObject* go) {
        const Rect r = RectTransform::Of(go)->CanvasBounds();
        return r.x + r.width / 2;
    };
    struct Case {
        bool confirm, cancel;
    };
    // The order matters. Each single-button case is followed by a pair, so a centring that lost
    // the button's own place would show up in the next round.
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, true}, Case{true, true}, Case{true, false}}) {
        popup->OpenPopup("text", nullptr, nullptr, c.confirm, c.cancel);
        const float panelMiddle = centreX(popup->comfirmPanel);
        const float okX = centreX(popup->confirmButton->gameObject), cancelX = centreX(popup->cancelButton->gameObject);
        if (c.confirm && !c.cancel) {
            EXPECT_FLOAT_EQ(okX, panelMiddle) << "OK alone";
        }
        if (c.cancel && !c.confirm) {
            EXPECT_FLOAT_EQ(cancelX, panelMiddle) << "Cancel alone";
        }
        if (c.confirm && c.cancel) {
            EXPECT_LT(okX, panelMiddle);
            EXPECT_GT(cancelX, panelMiddle);
            EXPECT_FLOAT_EQ((okX + cancelX) / 2, panelMiddle) << "the pair is symmetric about the middle";
        }
    }
}

TEST_F(SharedUiTest, PanelSwitcherSwapsBehindTheFadeThenLogsTheOpen) {
    auto* blocker = ui.Panel("Blocker", {0, 0, 540, 960}, Color::Black())->gameObject->AddComponent<CanvasGroup>();
    blocker->alpha = 0;
    auto* switcherObj = ui.Rect("Switcher", {0, 0, 10, 10});
    auto* chars = ui.Rect("Characters", {0, 0, 10, 10});
    auto* gacha = ui.Rect("Gacha", {0, 0, 10, 10});
    auto* slot = ui.Rect("Slot", {0, 0, 10, 10});
    auto* play = ui.Rect("Play", {0, 0, 10, 10});
    auto* sw = switcherObj->AddComponent<PanelSwitcher>();
    sw->uiBlocker = blocker;
    sw->charactersPanel = chars;
    sw->gachaPanel = gacha;
    sw->slotMachinePanel = slot;
    sw->playModeSelectPanel = play;
    std::vector<std::pair<std::string, float>> music;
    PanelSwitcher::setMusicParameter = [&](const std::string& p, float v) { music.push_back({p, v}); };
    // The first frame lets the switcher start up, after which the characters panel is closed
    // without any call from the test.
    runtime.Tick(0.05f);
    EXPECT_FALSE(chars->activeSelf());

    sw->OpenCharactersPanel();
    // The swap is bracketed in time: at 0.1 s the panel is still closed and nothing is logged, at
    // 0.25 s it is open and logged once, and at 0.5 s the blocker is clear again.
    Run(0.1f);
    EXPECT_FALSE(chars->activeSelf());
    EXPECT_TRUE(Analytics::Recorded().empty());
    Run(0.15f);
    EXPECT_TRUE(chars->activeSelf());
    EXPECT_FALSE(gacha->activeSelf());
    ASSERT_EQ(Analytics::Recorded().size(), 1u);
    EXPECT_EQ(Analytics::Recorded()[0].name, "character_panel_open");
    EXPECT_EQ(Analytics::Recorded()[0].value, 1);
    Run(0.25f);
    EXPECT_FLOAT_EQ(blocker->alpha, 0);

    sw->OpenPlayModeSelectPanel();
    Run(0.5f);
    EXPECT_TRUE(play->activeSelf());
    // The list has been collecting since before the characters panel opened, so exactly two
    // entries also prove that opening that panel sent no music change.
    EXPECT_EQ(music, (std::vector<std::pair<std::string, float>>{{"background_music_volume", 1}, {"slot_machine_music_volume", 0}}));
    EXPECT_EQ(Analytics::Recorded().back().name, "play_panel_open");
    // The hook is static and captures a local vector by reference, so it must not outlive this
    // test.
    PanelSwitcher::setMusicParameter = nullptr;
}

TEST_F(SharedUiTest, BusyOverlayStaysUpUntilEveryFlowThatShowedItIsDone) {
    auto* overlay = ui.Rect("Overlay", {0, 0, 540, 960});
    overlay->AddComponent<IAPLoadingOverlay>();
    // The overlay hides itself as soon as the component is added; no tick is needed.
    EXPECT_FALSE(overlay->activeSelf());
    IAPLoadingOverlay::Show();
    IAPLoadingOverlay::Show();
    // Two shows make the count 2, so the first hide leaves 1 and the overlay stays up.
    IAPLoadingOverlay::Hide();
    EXPECT_TRUE(overlay->activeSelf());
    IAPLoadingOverlay::Hide();
    EXPECT_FALSE(overlay->activeSelf());
    IAPLoadingOverlay::Hide();  // more hides than shows: stays hidden, count never negative
    // With the count held at 0, this show brings it to 1. Had the extra hide taken it to -1, the
    // show would only reach 0 and the overlay would stay hidden.
    IAPLoadingOverlay::Show();
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(SharedUiTest, UIButtonFlagsFirstFrameOfPressAndReleaseAndCapsHoldTime) {
    auto* img = ui.Panel("Drop", {100, 100, 200, 200}, Color::White());
    img->gameObject->AddComponent<Button>();
    auto* b = img->gameObject->AddComponent<UIButton>();
    int sounds = 0;
    UIButton::playButtonSound = [&] { ++sounds; };
    EventSystem::InjectPointerDown({150, 150});
    runtime.Tick(0.1f);
    EXPECT_TRUE(b->ButtonPressed);
    EXPECT_TRUE(b->ButtonDown);
    // ButtonDown lasts a single frame, so the second tick of the same press must clear it.
    runtime.Tick(0.1f);
    EXPECT_FALSE(b->ButtonDown);
    for (int i = 0; i < 30; ++i) runtime.Tick(0.1f);
    // The pointer has been held for 32 ticks of 0.1 s, which is 3.2 s, yet the hold time stops at
    // 2.
    EXPECT_FLOAT_EQ(b->currentPressTime, 2);
    EXPECT_NEAR(b->transform()->localScale.x, 0.85f, 1e-4f);
    EventSystem::InjectPointerUp({150, 150});
    runtime.Tick(0.1f);
    EXPECT_TRUE(b->ButtonUp);
    EXPECT_EQ(sounds, 1);
    // ButtonUp also lasts one frame, and by this tick the hold time is back to zero.
    runtime.Tick(0.1f);
    EXPECT_FALSE(b->ButtonUp);
    EXPECT_FLOAT_EQ(b->currentPressTime, 0);
    // The press animations run in real time, so they finish while the game is paused.
    Time::timeScale = 0;
    for (int i = 0; i < 5; ++i) runtime.Tick(0.05f);
    EXPECT_NEAR(b->transform()->localScale.x, 1, 1e-4f);
    UIButton::playButtonSound = nullptr;
}

TEST_F(SharedUiTest, TermsPanelOpensUntilAcceptedAndTheLinkUsesTheSetHost) {
    auto* dim = ui.Rect("Dim", {0, 0, 10, 10});
    auto* panel = ui.Rect("Tos", {0, 0, 10, 10});
    auto* tos = ui.Rect("TosHost", {0, 0, 10, 10})->AddComponent<TermsOfServicePanel>();
    tos->tosPanel = panel;
    tos->backgroundDim = dim;
    tos->OnLoadingScreenCompleted();
    EXPECT_TRUE(panel->activeSelf());
    tos->AcceptToS();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Settings::GetInt("AcceptedToS"), 1);
    // Acceptance is stored by now, so the loading screen's end must leave the dim off even when
    // OpenToS was called just before.
    tos->OpenToS();
    tos->OnLoadingScreenCompleted();
    EXPECT_FALSE(dim->activeSelf());
}

// "Learn more" opens the maker's page when its host is set, else the page shipped with the content.
TEST_F(SharedUiTest, LearnMoreOpensThePrivacyPolicyWithOrWithoutAHost) {
    auto* tos = ui.Rect("TosHost", {0, 0, 10, 10})->AddComponent<TermsOfServicePanel>();
    std::vector<std::string> opened;
    UrlOpener::SetHandler([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    tos->websiteHost = "https://maker.example";
    tos->RedirectLearnMoreToS();
    tos->websiteHost.clear();
    tos->RedirectLearnMoreToS();
    // The handler is removed before the assertions, since a failing ASSERT returns at once and
    // would leave it holding references to dead locals.
    UrlOpener::SetHandler(nullptr);

    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://maker.example/zippy-twirler-privacy-policies/");
    const std::string file = "file://";
    ASSERT_EQ(opened[1].rfind(file, 0), 0u) << opened[1];
    const std::string path = opened[1].substr(file.size());
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    const auto page = Files::ReadText(path);
    ASSERT_TRUE(page.has_value()) << path;
    EXPECT_NE(page->find("Privacy Policy"), std::string::npos);
}

TEST_F(SharedUiTest, RadialLayoutSpreadsChildrenAndPutsALoneChildAtTheStartAngle) {
    struct Case {
        int children;
        float minA, maxA, start;
        std::vector<float> angles;
    };
    // Three children over 0 to 180 leave two gaps, so the step is 180 / 2 = 90 and the start angle
    // shifts them all: 30, 120, 210. One child leaves no gap to divide by and sits at the start
    // angle, 45.
    const Case cases[] = {{3, 0, 180, 0, {0, 90, 180}}, {3, 0, 180, 30, {30, 120, 210}}, {1, 0, 180, 45, {45}}};
    for (const auto& c : cases) {
        auto* host = ui.Rect("Radial", {100, 100, 200, 200});
        for (int i = 0; i < c.children; ++i) ui.Rect("c" + std::to_string(i), {0, 0, 20, 20}, host);
        auto* radial = host->AddComponent<RadialLayoutGroup>();
        radial->fDistance = 100;
        radial->MinAngle = c.minA;
        radial->MaxAngle = c.maxA;
        radial->StartAngle = c.start;
        radial->ForceLayout();
        for (int i = 0; i < c.children; ++i) {
            // Angles run from the positive x axis towards positive y at radius 100, so the child
            // at 90 degrees belongs at (0, 100) and the one at 180 at (-100, 0).
            const Vector2 p = RectTransform::Of(host->GetChild(i))->anchoredPosition;
            const float a = c.angles[i] * Mathf::Deg2Rad;
            EXPECT_NEAR(p.x, 100 * std::cos(a), 1e-3f) << c.children << " children, child " << i;
            EXPECT_NEAR(p.y, 100 * std::sin(a), 1e-3f) << c.children << " children, child " << i;
        }
        Destroy(host);
        // A frame passes after the old host is destroyed and before the next case builds another
        // one.
        runtime.Tick(0.016f);
    }
}

TEST_F(SharedUiTest, UIBlockerFadesInOnTopAndTakesTapsThenFadesOutAndLetsThemThrough) {
    int taps = 0;
    auto* under = ui.Panel("Under", {0, 0, 540, 960}, Color::White())->gameObject->AddComponent<Button>();
    under->onClick.AddListener([&] { ++taps; });
    auto* blocker = ui.Panel("Blocker", {0, 0, 540, 960}, Color::Black())->gameObject;
    blocker->SetAsFirstSibling();  // below the button until it shows
    // Kept inactive while its components are added, so the blocker wakes with its CanvasGroup
    // already in place.
    blocker->SetActive(false);
    auto* group = blocker->AddComponent<CanvasGroup>();
    blocker->AddComponent<UIBlocker>();
    blocker->SetActive(true);
    ASSERT_EQ(UIBlocker::instance, blocker->GetComponent<UIBlocker>());
    Run(0.05f);
    EXPECT_FALSE(blocker->activeSelf()) << "it hides itself when it wakes";

    UIBlocker::Show(0.3f, 0.4f);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(group->alpha, 0);
    // Later siblings are drawn over earlier ones, so being the last child is what puts the blocker
    // above the button.
    EXPECT_EQ(blocker->parent()->GetChild(blocker->parent()->childCount() - 1), blocker) << "drawn on top";
    Run(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "it always fades to fully opaque";
    ui.Tap(runtime, {270, 480});
    EXPECT_EQ(taps, 0);

    // Hiding takes 0.3 s: the object is still active after 0.2 s and gone by 0.35 s, and the same
    // tap then reaches the button beneath.
    UIBlocker::Hide(0.3f);
    EXPECT_EQ(group->alpha, 1);
    Run(0.2f);
    EXPECT_TRUE(blocker->activeSelf());
    Run(0.15f);
    EXPECT_FALSE(blocker->activeSelf());
    ui.Tap(runtime, {270, 480});
    EXPECT_EQ(taps, 1);
}

TEST_F(SharedUiTest, OnlyTheIgnoreMaskingButtonTakesTapsOutsideTheMaskAroundIt) {
    auto* maskObject = ui.Panel("Window", {100, 400, 200, 200}, Color::White())->gameObject;
    maskObject->AddComponent<Mask>();
    int plain = 0, unmasked = 0;
    // Both stick out of the window's right edge (at 300).
    auto* clipped = ui.Panel("Clipped", {150, 20, 250, 60}, {1, 0, 0, 1}, maskObject)->gameObject->AddComponent<Button>();
    clipped->onClick.AddListener([&] { ++plain; });
    // On the canvas the window covers x 100 to 300, and both buttons cover 250 to 500 at different
    // heights (420 to 480 and 520 to 580). A tap at x 350 is inside a button but outside the
    // window, while one at 270 is inside both.
    auto* free = ui.Panel("Free", {150, 120, 250, 60}, {0, 0, 1, 1}, maskObject)->gameObject->AddComponent<IgnoreMaskingUI>();
    free->onClick.AddListener([&] { ++unmasked; });
    Run(0.05f);
    ui.Tap(runtime, {350, 450});
    ui.Tap(runtime, {350, 550});
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(unmasked, 1);
    // Inside the window both take taps.
    ui.Tap(runtime, {270, 450});
    ui.Tap(runtime, {270, 550});
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(unmasked, 2);
}
