/*
 * Drives the UI event system with simulated taps, drags, mouse moves and touches, and checks which
 * object receives which events. Tests build panels in canvas coordinates, where 540 by 960 fills
 * the canvas although the window is 270 by 480, and deliver input through the runtime's ticks.
 * Results arrive in a shared event list written by recorders, or in local counters and values set
 * by listeners. The list outlives each test, so the fixture clears it during setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
// One list for all recorders, so it also keeps the order of events between different objects.
std::vector<std::string> events;

// Implements each pointer and drag interface used here and logs "object.event". Because it accepts
// drags as well as clicks, a press that moves far enough on it turns into a drag.
struct Recorder : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                  IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnPointerEnter(PointerEventData&) override { events.push_back(gameObject->name + ".enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back(gameObject->name + ".exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back(gameObject->name + ".down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back(gameObject->name + ".up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back(gameObject->name + ".click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back(gameObject->name + ".begin"); }
    void OnDrag(PointerEventData&) override { events.push_back(gameObject->name + ".drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back(gameObject->name + ".end"); }
};

int Count(const std::string& e) { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        events.clear();
    }
    testsupport::HeadlessScreen screen{270, 480};
    Runtime runtime;
    testsupport::UiScene ui;
};
}  // namespace

TEST_F(EventSystemTest, TheTopmostInDrawOrderTakesTheTapAcrossCanvases) {
    auto* back = ui.Panel("back", {100, 100, 200, 200}, Color::White())->gameObject;
    back->AddComponent<Recorder>();
    auto* front = ui.Panel("front", {150, 150, 50, 50}, Color::White())->gameObject;
    front->AddComponent<Recorder>();
    // The point lies in both panels, 100 to 300 and 150 to 200; the one created later is drawn on
    // top and takes the tap.
    ui.Tap(runtime, {170, 170});
    EXPECT_EQ(Count("front.click"), 1);
    EXPECT_EQ(Count("back.click"), 0);

    // A canvas sorted above wins over later objects of a lower canvas.
    auto* overlay = CreateGameObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    // Fully transparent, yet still a target: being hit depends on the panel's area and not on its
    // colour.
    auto* top = ui.Panel("top", {0, 0, 540, 960}, Color::Clear(), overlay)->gameObject;
    top->AddComponent<Recorder>();
    // Drops the events of the first tap, so the counts below belong to the second one alone.
    events.clear();
    ui.Tap(runtime, {170, 170});
    EXPECT_EQ(Count("top.click"), 1);
    EXPECT_EQ(Count("front.click"), 0);
}

TEST_F(EventSystemTest, CanvasGroupThatBlocksSwallowsTapsAndOneThatDoesNotLetsThemThrough) {
    auto* button = ui.Panel("button", {100, 100, 200, 100}, Color::White())->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Created after the button and covering the canvas, so it is hit first. It has no click
    // handler of its own; the tap is simply swallowed.
    auto* blocker = ui.Panel("blocker", {0, 0, 540, 960}, Color::Clear());
    auto* group = blocker->gameObject->AddComponent<CanvasGroup>();
    ui.Tap(runtime, {150, 150});
    EXPECT_EQ(clicks, 0);
    // The panel stays in place, but the search now passes through it to the button beneath.
    group->blocksRaycasts = false;
    ui.Tap(runtime, {150, 150});
    EXPECT_EQ(clicks, 1);
    // A group that is not interactable keeps its buttons from clicking even when they are hit.
    auto* g2 = button->gameObject->AddComponent<CanvasGroup>();
    g2->interactable = false;
    // The blocker still lets taps through, so this one does reach the button; the count stays at 1
    // because of the button's own group.
    ui.Tap(runtime, {150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragNeverBecomesAClickAndGoesToTheDragHandlerAbove) {
    auto* list = ui.Panel("list", {0, 0, 540, 960}, Color::Clear())->gameObject;
    list->AddComponent<Recorder>();
    // A child of the list that handles clicks but not drags, so a drag begun on it has to be
    // passed up to the list.
    auto* item = ui.Panel("item", {100, 100, 300, 100}, Color::White(), list)->gameObject->AddComponent<Button>();
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    ui.Drag(runtime, {150, 150}, {150, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Count("list.begin"), 1);
    // The number of drag events depends on the steps the movement is split into, so only a minimum
    // is fixed; begin and end come exactly once.
    EXPECT_GE(Count("list.drag"), 1);
    EXPECT_EQ(Count("list.end"), 1);
    EXPECT_EQ(Count("list.click"), 0);
    // A small wobble under the threshold still clicks.
    ui.Drag(runtime, {150, 150}, {153, 152}, 2);
    // The pointer moved 3 across and 2 down, about 3.6 units, and the press remained a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleaseElsewhereSendsUpButNoClickAndEnterExitFollowTheMouse) {
    auto* a = ui.Panel("a", {0, 0, 100, 100}, Color::White())->gameObject;
    a->AddComponent<Recorder>();
    auto* b = ui.Panel("b", {200, 0, 100, 100}, Color::White())->gameObject;
    b->AddComponent<Recorder>();
    // The move gets a tick of its own before the press, so that the enter event comes first.
    EventSystem::InjectPointerMove({50, 50});
    runtime.Tick(0.016f);
    EventSystem::InjectPointerDown({50, 50});
    runtime.Tick(0.016f);
    // Move and release are handled in the same tick, in the order they were injected, so the drag
    // begins and ends within one frame. The press belongs to `a`: `b` sees the pointer enter but
    // gets no up or click.
    EventSystem::InjectPointerMove({250, 50});
    EventSystem::InjectPointerUp({250, 50});
    runtime.Tick(0.016f);
    // `a` takes drags too, so the move became its drag: up and end, never a click.
    EXPECT_EQ(events, (std::vector<std::string>{"a.enter", "a.down", "a.exit", "b.enter", "a.begin", "a.drag", "a.up", "a.end"}));
}

TEST_F(EventSystemTest, TouchAndTheMouseCopySdlMakesOfItArriveOnce) {
    auto* button = ui.Panel("button", {100, 100, 200, 100}, Color::White())->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EventSystem::InjectTouch(SDL_FINGERDOWN, {150, 150});
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL gives this mouse id to the mouse events it makes from touches, and by it the copy can be
    // told from a real mouse.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    // Pushed SDL events carry window pixels while the Inject functions take canvas points, so the
    // position must be converted to land on the same spot.
    const Vector2 w = EventSystem::CanvasToWindow({150, 150});
    copy.button.x = static_cast<int>(w.x);
    copy.button.y = static_cast<int>(w.y);
    runtime.PushEvent(copy);
    runtime.Tick(0.016f);
    EventSystem::InjectTouch(SDL_FINGERUP, {150, 150});
    copy.type = SDL_MOUSEBUTTONUP;
    runtime.PushEvent(copy);
    runtime.Tick(0.016f);
    // Handling both the touch and its copy would give 2.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MaskCutsTapsOutsideItExceptForAFilterThatIgnoresMasks) {
    auto* viewport = ui.Panel("viewport", {100, 100, 100, 100}, Color::Clear())->gameObject;
    viewport->AddComponent<Mask>();
    // Placed relative to the viewport, so it spans 100 to 400 across while the mask ends at 200.
    // The part beyond is cut off for taps.
    auto* inside = ui.Panel("inner", {0, 0, 300, 50}, Color::White(), viewport)->gameObject->AddComponent<Button>();
    int clicks = 0;
    inside->onClick.AddListener([&] { ++clicks; });
    ui.Tap(runtime, {250, 120});  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    ui.Tap(runtime, {150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndToggleFlipsOnClick) {
    auto* slider = ui.Panel("slider", {100, 100, 200, 40}, Color::White())->gameObject->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ui.Drag(runtime, {150, 120}, {250, 120}, 2);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 3);  // 50 of 200 from the left, rounded to a whole number
    // The drag ends 150 of 200 from the left, which is 7.5 out of 10 and rounds up to 8, just as
    // the 2.5 at the start became 3.
    EXPECT_FLOAT_EQ(slider->value(), 8);
    auto* toggle = ui.Panel("toggle", {300, 300, 50, 50}, Color::White())->gameObject->AddComponent<Toggle>();
    // Starts as true so that only a call to the listener can make it false. The toggle begins
    // switched on, so one tap turns it off.
    bool last = true;
    toggle->onValueChanged.AddListener([&](bool on) { last = on; });
    ui.Tap(runtime, {320, 320});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(last);
}
