/*
 * Renders the pass converter at three slider positions and compares each picture with its golden.
 * Every case builds a scene holding just a MoneyManager and the converter, moves the slider, lets
 * frames pass, then checks the amount text and the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/core/MoneyManager.h"
#include "game/core/StarRailPassConverter.h"
#include "game/scenes/WarpScreens.h"
#include "game/warp/ui/PassConverterView.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

namespace {
struct SliderCase {
    const char* golden;
    int passes;  // out of 10
};
class PassConverterSlider : public ::testing::TestWithParam<SliderCase> {};
}  // namespace

// The slider's fill covers value / max of its track, with the handle at its end: empty at 0,
// half at half, the whole track (and no further) at the top.
TEST_P(PassConverterSlider, FillsItsShareOfTheTrack) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    engine::Runtime runtime;
    testsupport::UiScene ui;
    auto* money = engine::CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
    // The balance buys exactly ten passes, which makes 10 the top of the slider and 5 its middle.
    money->stellarJade.amount = 10 * MoneyManager::SPECIALPASS_TO_STELLARJADE_RATIO;
    StarRailPassConverter* converter = WarpScreens::BuildPassConverter(*engine::SceneManager::GetActiveScene());
    converter->gameObject->SetActive(true);
    // A frame runs before the slider is touched, so the newly activated components can set
    // themselves up first.
    runtime.Tick(1.0f / 60);
    auto* view = converter->GetComponent<PassConverterView>();
    ASSERT_NE(view, nullptr);
    view->slider->SetValue(static_cast<float>(GetParam().passes));
    runtime.Tick(1.0f / 60);
    runtime.Tick(1.0f / 60);
    // The text is checked as well as the picture, which ties the slider's position to the amount
    // the converter works with.
    EXPECT_EQ(converter->specialPassAmountText, std::to_string(GetParam().passes));
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), GetParam().golden));
    engine::SceneManager::UnloadAll();
}

// The golden's name doubles as the test's name, so it may hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Values, PassConverterSlider,
                         ::testing::Values(SliderCase{"pass_converter_slider_empty", 0}, SliderCase{"pass_converter_slider_half", 5},
                                           SliderCase{"pass_converter_slider_full", 10}),
                         [](const auto& p) { return std::string(p.param.golden); });
