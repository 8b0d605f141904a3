/*
 * Drives a text field, a dropdown and radially filled images on a headless screen and checks both
 * the events they raise and what they show. Input is injected into EventSystem and takes effect in
 * the Tick that follows, while taps go through the scene helper, which is handed the runtime.
 * Listeners added by the fixture's builders append to two shared vectors, so a test can tell a
 * repeated or missing event from a wrong value. Two tables feed parameterised tests, one for
 * typing and one for fill sweeps. Positions are in canvas units with y going up, and the canvas of
 * 540 by 960 is drawn at half size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.ok()); }

    InputField* MakeField() {
        auto* go = ui.Panel("Name Field", {100, 400, 340, 60}, Color::White())->gameObject;
        auto* field = go->AddComponent<InputField>();
        field->textComponent = ui.Rect("Text", {10, 0, 320, 60}, go)->AddComponent<Text>();
        field->placeholder = ui.Rect("Placeholder", {10, 0, 320, 60}, go)->AddComponent<Text>();
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        return field;
    }

    // The caption is inset by 10 units on both sides, so a dropdown 340 wide gets a caption 320
    // wide.
    Dropdown* MakeDropdown(Rect area) {
        auto* go = ui.Panel("UID Dropdown", area, Color::White())->gameObject;
        auto* d = go->AddComponent<Dropdown>();
        d->captionText = ui.Rect("Label", {10, 0, area.width - 20, area.height}, go)->AddComponent<Text>();
        d->onValueChanged.AddListener([this](int v) { picks.push_back(v); });
        return d;
    }

    void Tick() { runtime.Tick(1.0f / 60); }

    testsupport::HeadlessScreen screen{270, 480};
    Runtime runtime;
    testsupport::UiScene ui;
    std::vector<std::string> changes;
    std::vector<int> picks;
};

// Typing into a focused field: "\b" steps are Backspace, the others typed text.
struct TypingCase {
    const char* name;
    // Counted in characters; 0 sets no limit, as the PlainText row shows.
    int limit;
    std::string start;
    std::vector<std::string> steps;
    std::string expected;
    // Counts only what the steps cause, since the starting text is set without an event.
    int changeEvents;
};

// In UTF-8 the three characters kept by the byte-versus-character row take nine bytes, and the
// accented letter removed by one Backspace takes two. In the last row the text goes "a", then
// empty, then "b", which makes three events. Rows that leave the text as it was expect none.
const TypingCase TYPING[] = {
    {"PlainText", 0, "", {"Kafka"}, "Kafka", 1},
    {"CutAtTheLimit", 5, "", {"Silver Wolf"}, "Silve", 1},
    {"NothingMoreAtTheLimit", 5, "Silve", {"x", "yz"}, "Silve", 0},
    {"LimitCountsCharactersNotBytes", 3, "", {"\u65e5\u672c\u8a9e\u3067\u3059"}, "\u65e5\u672c\u8a9e", 1},
    {"BackspaceRemovesAWholeCharacter", 0, "Jad\u00e9", {"\b"}, "Jad", 1},
    {"BackspaceOnEmptyChangesNothing", 0, "", {"\b"}, "", 0},
    {"ControlCharactersAreDropped", 0, "a", {"\t\x01"}, "a", 0},
    {"EachRealChangeOnce", 0, "", {"a", "\b", "b"}, "b", 3},
};

// Takes the parameter through WithParamInterface because WidgetTest already derives from
// testing::Test.
class InputFieldTyping : public WidgetTest, public ::testing::WithParamInterface<TypingCase> {};
}  // namespace

TEST_P(InputFieldTyping, KeepsTheLimitAndReportsOnlyRealChanges) {
    const TypingCase& c = GetParam();
    InputField* field = MakeField();
    field->characterLimit = c.limit;
    // Raises no event, so changes is still empty when the steps begin.
    field->SetTextWithoutNotify(c.start);
    field->ActivateInputField();
    Tick();
    // Text injected without a focused field is dropped, so going on would only produce misleading
    // failures.
    ASSERT_TRUE(field->isFocused());
    for (const std::string& step : c.steps) {
        if (step == "\b") {
            EventSystem::InjectKey(SDLK_BACKSPACE);
        } else {
            EventSystem::InjectText(step);
        }
        // One frame a step keeps the steps from sharing a frame, so each is handled before the
        // next is injected.
        Tick();
    }
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(static_cast<int>(changes.size()), c.changeEvents);
    // Calling back() on an empty vector is undefined, and the rows with no events get here with
    // one.
    if (!changes.empty()) {
        EXPECT_EQ(changes.back(), c.expected);
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldTyping, ::testing::ValuesIn(TYPING),
                         [](const ::testing::TestParamInfo<TypingCase>& p) { return std::string(p.param.name); });

TEST_F(WidgetTest, InputFieldTakesTheFocusOnATapSubmitsOnReturnAndLosesItOnATapElsewhere) {
    InputField* field = MakeField();
    std::vector<std::string> submits, ends;
    field->onSubmit.AddListener([&](const std::string& v) { submits.push_back(v); });
    field->onEndEdit.AddListener([&](const std::string& v) { ends.push_back(v); });
    // No field has the focus yet, so this text must reach nobody.
    EventSystem::InjectText("ignored");
    Tick();
    EXPECT_EQ(field->text(), "");

    // The field covers x 100 to 440 and y 400 to 460, so this point is inside it.
    ui.Tap(runtime, {200, 430});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Text and Return are queued for the same Tick, and the submitted value must already hold the
    // text typed before the key.
    EventSystem::InjectText("800000001");
    EventSystem::InjectKey(SDLK_RETURN);
    Tick();
    EXPECT_EQ(submits, (std::vector<std::string>{"800000001"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"800000001"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(changes.size(), 1u);
    // Setting the same text again is no change.
    field->SetText("800000001");
    EXPECT_EQ(changes.size(), 1u);

    ui.Tap(runtime, {200, 430});
    ASSERT_TRUE(field->isFocused());
    // Leaving by a tap outside ends the edit a second time but submits nothing, so ends grows to 2
    // while submits stays at 1.
    ui.Tap(runtime, {20, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(submits.size(), 1u);

    field->interactable = false;
    ui.Tap(runtime, {200, 430});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(WidgetTest, InputFieldShowsAMaskForPasswordsTheTextAsTypedOtherwiseAndThePlaceholderWhenEmpty) {
    InputField* field = MakeField();
    Tick();
    EXPECT_TRUE(field->placeholder->enabled());
    // The typed "<b>" must appear as characters and not act as a tag, so the label holds an
    // escaped form that StripTags turns back into the typed text.
    field->SetText("a<b>\u00e9");
    EXPECT_EQ(field->textComponent->text, RichText::Escape("a<b>\u00e9"));
    EXPECT_EQ(RichText::StripTags(field->textComponent->text), "a<b>\u00e9");
    EXPECT_FALSE(field->placeholder->enabled());
    field->password = true;
    field->SetText("hunter2\u00e9");
    // Eight stars for eight characters: the accented letter counts once although it takes two
    // bytes in UTF-8. text() still returns the real value.
    EXPECT_EQ(field->textComponent->text, "********");
    EXPECT_EQ(field->text(), "hunter2\u00e9");
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
    // A single-line field keeps no line breaks.
    field->password = false;
    field->SetText("one\ntwo");
    EXPECT_EQ(field->text(), "onetwo");
}

TEST_F(WidgetTest, DropdownOpensItsListPicksATappedOptionAndClosesOnATapBeside) {
    // Counts clicks on a button that lies under the point tapped later to close the list, to show
    // that the closing tap goes no further.
    int behind = 0;
    auto* under = ui.Panel("Under", {0, 0, 540, 100}, Color::White())->gameObject->AddComponent<Button>();
    under->onClick.AddListener([&] { ++behind; });
    Dropdown* d = MakeDropdown({100, 600, 340, 60});
    d->AddOptions({"Select previous UID...", "800000001 <Kafka>", "Clear all"});
    Tick();
    EXPECT_EQ(RichText::StripTags(d->captionText->text), "Select previous UID...");

    ui.Tap(runtime, {270, 630});
    ASSERT_TRUE(d->IsExpanded());
    // An item's object is named by its index from zero and its option's text, so "Item 1" is the
    // second option.
    GameObject* item = d->listObject()->FindChild("Panel")->FindChild("Item 1: 800000001 <Kafka>");
    ASSERT_NE(item, nullptr);
    // Index 1 is a top corner. The dropdown's lower edge is at 600 and item 0 fills the 60 units
    // down to 540, where item 1 begins, so the tap at y 510 falls inside item 1.
    Vector2 c[4];
    RectTransform::Of(item)->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[1].y, 540);  // hangs below the dropdown, one item down
    ui.Tap(runtime, {270, 510});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(picks, (std::vector<int>{1}));
    EXPECT_EQ(RichText::StripTags(d->captionText->text), "800000001 <Kafka>");

    // The same option again changes nothing.
    ui.Tap(runtime, {270, 630});
    ui.Tap(runtime, {270, 510});
    EXPECT_EQ(picks.size(), 1u);
    // A tap beside the list closes it and reaches nothing under it.
    ui.Tap(runtime, {270, 630});
    ASSERT_TRUE(d->IsExpanded());
    ui.Tap(runtime, {270, 50});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(picks.size(), 1u);

    // An index past the end is held to the last option, here 2 of three, and this does raise an
    // event. ClearOptions then moves the value to 0 without one, which is why picks ends as 1, 2.
    d->SetValue(9);
    EXPECT_EQ(d->value(), 2);
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->captionText->text, "");
    EXPECT_EQ(picks, (std::vector<int>{1, 2}));
    ui.Tap(runtime, {270, 630});
    EXPECT_FALSE(d->IsExpanded());  // nothing to list
}

TEST_F(WidgetTest, DropdownNearTheBottomOpensUpwardsAndItsListGoesWithIt) {
    // The dropdown spans y 20 to 80, which leaves only 20 units beneath it. The list therefore
    // opens upwards, with its lower edge on the dropdown's upper edge at 80.
    Dropdown* d = MakeDropdown({100, 20, 340, 60});
    d->AddOptions({"a", "b"});
    d->Show();
    ASSERT_TRUE(d->IsExpanded());
    Vector2 c[4];
    RectTransform::Of(d->listObject()->FindChild("Panel"))->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].y, 80);
    // Fetched while the list is open, because deactivating the dropdown closes it at once. No Tick
    // runs before the last check, which finds the list object already marked for destruction.
    GameObject* list = d->listObject();
    d->gameObject->SetActive(false);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_TRUE(list->IsDestroying());
}

namespace {
// Which quarter of a square image shows after a radial fill: top left, top right, bottom right, bottom left.
struct RadialCase {
    const char* name;
    // The side the sweep starts from: 0 bottom, 1 right, 2 top, 3 left.
    int origin;
    bool clockwise;
    float amount;
    bool tl, tr, br, bl;
};

// Three quarters clockwise from the right covers bottom right, bottom left and top left in that
// order, leaving only top right empty. Half anticlockwise from the left goes down first, so it
// covers the two bottom quarters.
const RadialCase RADIAL[] = {
    {"QuarterFromTopClockwise", 2, true, 0.25f, false, true, false, false},
    {"QuarterFromTopAnticlockwise", 2, false, 0.25f, true, false, false, false},
    {"HalfFromBottomClockwise", 0, true, 0.5f, true, false, false, true},
    {"ThreeQuartersFromRightClockwise", 1, true, 0.75f, true, false, true, true},
    {"HalfFromLeftAnticlockwise", 3, false, 0.5f, false, false, true, true},
    {"Full", 0, true, 1, true, true, true, true},
    {"Empty", 0, true, 0, false, false, false, false},
};

class RadialFill : public WidgetTest, public ::testing::WithParamInterface<RadialCase> {};
}  // namespace

TEST_P(RadialFill, ShowsTheQuartersTheSweepCovers) {
    const RadialCase& c = GetParam();
    // The black background makes an uncovered quarter read as no red at all.
    ui.Panel("Back", {0, 0, 540, 960}, Color::Black());
    Image* img = ui.Panel("Timer", {170, 380, 200, 200}, {1, 0, 0, 1});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    Tick();
    const ReadableTexture shot = screen.Read();
    // Quarter centres 50 units from the image's centre (270, 480); half a pixel a unit.
    auto red = [&](float cx, float cy) { return shot.GetPixel(static_cast<int>(cx / 2), static_cast<int>((960 - cy) / 2)).r > 200; };
    // Image rows count downwards, so y is flipped before halving: (220, 530) is read at pixel
    // (110, 215).
    EXPECT_EQ(red(220, 530), c.tl);
    EXPECT_EQ(red(320, 530), c.tr);
    EXPECT_EQ(red(320, 430), c.br);
    EXPECT_EQ(red(220, 430), c.bl);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialFill, ::testing::ValuesIn(RADIAL),
                         [](const ::testing::TestParamInfo<RadialCase>& p) { return std::string(p.param.name); });
