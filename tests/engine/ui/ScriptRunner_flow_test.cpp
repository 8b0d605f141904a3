/*
 * Plays text scripts against a small live screen and checks what they did to it. SetUp builds the
 * screen, Play parses a script and then alternates the runner's BeginFrame with the runtime's Tick
 * until the run ends, and the tests look at the objects, the captured dump and the number of
 * frames used. A second fixture runs scripts that must stop at a given line with a given reason.
 * Errors that show before anything runs are tested on the parser alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Platform.h"
#include "engine/render/ReadableTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60;
// Ends a script that would otherwise run for ever; Play then returns Running, and the checks on
// the status fail.
constexpr int MAX_FRAMES = 2000;

// A screen to play: an "Open" button showing a popup with a name field and a "Confirm" button, a
// scrolling list, an inactive "Hidden" button and a "Covered" one under a blocker.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        ui.Panel("Back", {0, 0, 540, 960}, {0.9f, 0.9f, 0.9f, 1});
        auto* open = ui.Panel("Open", {20, 860, 200, 80}, {0.2f, 0.6f, 0.3f, 1})->gameObject->AddComponent<Button>();
        auto* view = ui.Panel("List", {20, 100, 500, 400}, {0.3f, 0.3f, 0.3f, 1})->gameObject;
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = RectTransform::Ensure(view->CreateChild("Content"));
        list = view->AddComponent<RecycledList>();
        list->makeCell = [](GameObject* content) {
            GameObject* c = content->CreateChild("Row");
            c->AddComponent<Image>()->color = {0.8f, 0.8f, 1, 1};
            return c;
        };
        // Cells are renamed on every binding, so a row's object name follows the item it shows.
        list->bindCell = [](GameObject* cell, int i) { cell->name = "Row " + std::to_string(i); };
        list->ReloadData(50);

        auto* hidden = ui.Panel("Hidden", {300, 860, 200, 80}, Color::White())->gameObject;
        hidden->AddComponent<Button>();
        hidden->SetActive(false);
        ui.Panel("Covered", {300, 760, 200, 80}, Color::White())->gameObject->AddComponent<Button>();
        // Made after the button, so it lies above it. It spans (280, 740) to (520, 860) and so
        // covers the button's centre at (400, 800), where a tap by name lands.
        ui.Panel("Blocker", {280, 740, 240, 120}, {0, 0, 0, 0.5f});

        popup = ui.Panel("Popup", {70, 520, 400, 300}, Color::White())->gameObject;
        auto* fieldObject = ui.Panel("Name Field", {20, 180, 360, 80}, {0.95f, 0.95f, 1, 1}, popup)->gameObject;
        field = fieldObject->AddComponent<InputField>();
        field->textComponent = ui.Rect("Text", {10, 0, 340, 80}, fieldObject)->AddComponent<Text>();
        field->textComponent->color = Color::Black();
        auto* confirm = ui.Panel("Confirm", {100, 20, 200, 80}, {0.3f, 0.7f, 0.4f, 1}, popup)->gameObject->AddComponent<Button>();
        // Reads the field at the moment of the click, so the test sees the text as it stood when
        // Confirm was pressed.
        confirm->onClick.AddListener([this] { confirmed = field->text(); });
        // Off until Open is tapped, which makes Confirm and the name field unreachable for a
        // script that skips that step.
        popup->SetActive(false);
        open->onClick.AddListener([this] { popup->SetActive(true); });
    }

    ScriptRunner::Status Play(const std::string& text) {
        std::string error;
        auto parsed = ScriptRunner::Parse(text, error);
        // A gtest ASSERT needs a function returning void, so a failed parse is recorded here and
        // reported as Failed by the line below.
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return ScriptRunner::Status::Failed;
        runner = std::move(*parsed);
        // Collects what the dump step prints, so a test can search it.
        runner.print = [this](const std::string& s) { dumped += s; };
        ScriptRunner::Status st;
        // Counts the ticks: the increment sits behind the check for Running, so the last
        // BeginFrame, which ends the run, adds nothing.
        int frames = 0;
        while ((st = runner.BeginFrame(runtime, DT)) == ScriptRunner::Status::Running && frames++ < MAX_FRAMES) runtime.Tick(DT);
        ticks = frames;
        return st;
    }

    // Declared first, so the screen exists before the runtime and scene are built and outlives
    // them both.
    testsupport::HeadlessScreen screen{270, 480};
    testsupport::TempDataDir dir;
    Runtime runtime;
    testsupport::UiScene ui;
    RecycledList* list = nullptr;
    GameObject* popup = nullptr;
    InputField* field = nullptr;
    ScriptRunner runner;
    std::string confirmed, dumped;
    int ticks = 0;
};
}  // namespace

TEST_F(ScriptTest, PlaysAScreenAsAPlayerWouldAndEndsOnQuit) {
    const std::string shot = dir.File("popup.png");
    const auto st = Play(
        "# open the popup and fill it in\n"
        "tap Open\n"
        "tap Name Field\n"
        "type Kafka \u2728 and a name longer than one SDL text event\n"
        "key Backspace\n"
        "key Return\n"
        "\n"
        "drag 270 150 270 450 0.25\n"
        "wait 0.5\n"
        "frames 3\n"
        "screenshot " + shot + "\n"
        "dump\n"
        "tap Confirm\n"
        "quit\n"
        "tap Open\n");
    // Quit ends the run, so the tap after it in the script is never played.
    ASSERT_EQ(st, ScriptRunner::Status::Finished) << runner.error();
    EXPECT_TRUE(runtime.quitRequested());
    // The text is longer than the 32 bytes an SDL text event holds, so it must arrive in pieces
    // without splitting the multibyte star. Backspace then takes the final t of "event".
    EXPECT_EQ(confirmed, "Kafka \u2728 and a name longer than one SDL text even");
    // The Return key has ended the editing.
    EXPECT_FALSE(field->isFocused());
    // The drag moved the list by 300, less the part below the drag threshold at most.
    EXPECT_GT(list->VisibleIndexes().front(), 0);
    // 2 + 2 taps, 1 + 1 + 1 for the keys and text, 1 + 15 + 1 for the drag, 30 waiting, 3 frames, 1 screenshot, 2 taps.
    EXPECT_EQ(ticks, 4 + 3 + 17 + 30 + 3 + 1 + 2);
    auto png = ReadableTexture::LoadPNG(shot);
    ASSERT_TRUE(png);
    // The screenshot has the window's pixels, not the 540 units of the canvas.
    EXPECT_EQ(png->width(), 270);
    EXPECT_NE(dumped.find("scene UiTest"), std::string::npos);
    // The dump gives rectangles in canvas units and marks each object active or inactive; the line
    // below relies on inactive ones being listed too.
    EXPECT_NE(dumped.find("  Popup [active] rect=(70, 520, 400, 300)"), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("Hidden [inactive]"), std::string::npos);
    EXPECT_NE(dumped.find("text=\"Kafka \u2728 and a name"), std::string::npos);
}

TEST_F(ScriptTest, ResizesTheWindowAndTapsStillLandOnTheLetterboxedCanvas) {
    // In a 480 square the 540 x 960 canvas is scaled by 0.5 to 270 x 480, with bars of 105 on
    // either side. A tap that ignored the bars would miss the button.
    const auto st = Play("resize 480 480\ntap Open\nquit\n");
    ASSERT_EQ(st, ScriptRunner::Status::Finished) << runner.error();
    int w = 0, h = 0;
    SDL_GetWindowSize(Platform::window(), &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(ticks, ScriptRunner::RESIZE_FRAMES + 2);
}

namespace {
// The line is counted from 1, and the reason is a fragment that must occur in the full message.
struct FailCase {
    const char* name;
    std::string script;
    int line;
    std::string why;
};

const FailCase FAILS[] = {
    {"NoSuchObject", "frames 1\ntap Missing\n", 2, "no active object named 'Missing' on a canvas"},
    {"InactiveObject", "tap Hidden\n", 1, "(there is one, inactive or off the canvases)"},
    {"ObjectUnderAnother", "tap Covered\n", 1, "'Covered' is covered by 'Blocker' at (400, 800)"},
    {"PopupNotOpenYet", "tap Confirm\n", 1, "no active object named 'Confirm'"},
    {"PointOffTheCanvas", "tap 600 100\n", 1, "(600, 100) is outside the canvas (540 x 960)"},
    {"DragOffTheCanvas", "drag 10 10 10 -5 0.1\n", 1, "(10, -5) is outside the canvas"},
    {"NoSuchScene", "scene Nowhere\n", 1, "no scene named \"Nowhere\""},
    {"UnwritableScreenshot", "screenshot /nonexistent/folder/shot.png\nquit\n", 1, "could not write /nonexistent/folder/shot.png"},
};

// Keeps the screen and Play of the base fixture and adds the table entry as the parameter.
class ScriptFailure : public ScriptTest, public ::testing::WithParamInterface<FailCase> {};
}  // namespace

TEST_P(ScriptFailure, StopsAtTheStepThatCannotBeDoneAndSaysWhy) {
    // Set up before the script plays, so that the error logged during the run is caught.
    testsupport::LogCapture log;
    EXPECT_EQ(Play(GetParam().script), ScriptRunner::Status::Failed);
    EXPECT_EQ(runner.currentLine(), GetParam().line);
    EXPECT_NE(runner.error().find(GetParam().why), std::string::npos) << runner.error();
    EXPECT_NE(runner.error().find("Script line " + std::to_string(GetParam().line)), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().why));
    // A failure must not look like a quit: the runtime is left running.
    EXPECT_FALSE(runtime.quitRequested());
    // A failed run stays failed.
    EXPECT_EQ(runner.BeginFrame(runtime, DT), ScriptRunner::Status::Failed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptFailure, ::testing::ValuesIn(FAILS),
                         [](const ::testing::TestParamInfo<FailCase>& p) { return std::string(p.param.name); });

TEST(ScriptParse, RefusesAScriptThatCannotBeRunNamingTheLine) {
    // Pairs of a script and a fragment of its error. Blank lines count towards the line number,
    // and a step without its argument is refused just like one with a wrong number.
    const std::pair<std::string, std::string> BAD[] = {
        {"jump 3", "line 1: unknown step 'jump'"},
        {"\n\nwait", "line 3: 'wait' takes 1 number"},
        {"wait -1", "at least 0"},
        {"wait soon", "'wait' takes 1 number"},
        {"frames 1.5", "whole number"},
        {"drag 1 2 3", "'drag' takes 5 numbers"},
        {"key NoSuchKey", "unknown key 'NoSuchKey'"},
        {"tap", "'tap' needs a name or a point"},
        {"screenshot   ", "'screenshot' needs a path"},
        {"dump now", "'dump' takes 0 numbers"},
        {"resize 100", "'resize' takes 2 numbers"},
        {"resize 0 100", "whole pixels"},
        {"resize 100.5 200", "whole pixels"},
    };
    for (const auto& [script, why] : BAD) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(script, error)) << script;
        EXPECT_NE(error.find(why), std::string::npos) << script << ": " << error;
    }
    std::string error;
    auto ok = ScriptRunner::Parse("  tap 10 20\r\ntap Item 1: 800000001\n# note\ntype   two  spaces\nkey Escape\n", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->steps().size(), 4u);
    // The indent and the carriage return before the newline are both dropped.
    EXPECT_EQ(ok->steps()[0].numbers, (std::vector<float>{10, 20}));
    // Anything that is not a plain pair of numbers is taken as a name, even with digits and a
    // colon in it.
    EXPECT_EQ(ok->steps()[1].text, "Item 1: 800000001");
    EXPECT_TRUE(ok->steps()[1].numbers.empty());
    // Only the one space after the step's word is a separator; the other two belong to the text.
    EXPECT_EQ(ok->steps()[2].text, "  two  spaces");
    EXPECT_EQ(ok->steps()[2].line, 4);
    EXPECT_EQ(ok->steps()[3].key, SDLK_ESCAPE);
    EXPECT_FALSE(ScriptRunner::Load("/nonexistent/run.txt", error));
    EXPECT_NE(error.find("cannot read the script /nonexistent/run.txt"), std::string::npos);
}
