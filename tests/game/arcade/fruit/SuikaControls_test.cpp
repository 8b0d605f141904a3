/*
 * Checks how the left and right controls of the fruit scene become one direction, and how the hand
 * switch rearranges them. Each input row sets the mode flag, the two buttons and the held keys,
 * runs LateUpdate once and reads the static inputX. The switch test taps twice, so the second tap
 * has to undo the first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Tween.h"
#include "game/arcade/fruit/PlayerHandHelper.h"
#include "game/arcade/fruit/SuikaPlayerInput.h"
#include "tests/game/arcade/fruit/SuikaFixture.h"

namespace {

struct InputCase {
    std::string name;
    bool keyboard;
    bool left, right;
    std::set<SDL_Keycode> keys;
    int inputX;
};

class SuikaInput : public SuikaFixture, public ::testing::WithParamInterface<InputCase> {
protected:
    // The held keys are static, so without this a row's keys would still be down in the next test.
    void TearDown() override { engine::Input::keysHeld.clear(); }
};

TEST_P(SuikaInput, ButtonsOrKeysGiveTheHandsDirection) {
    SuikaPlayerInput* input = SuikaPlayerInput::Instance;
    input->keyboardInput = GetParam().keyboard;
    input->moveLeftButton->ButtonPressed = GetParam().left;
    input->moveRightButton->ButtonPressed = GetParam().right;
    engine::Input::keysHeld = GetParam().keys;
    input->LateUpdate();
    EXPECT_EQ(SuikaPlayerInput::inputX, GetParam().inputX);
}

// Opposite input differs by mode: two pressed buttons cancel to 0, while A held with the right
// arrow gives -1.
const InputCase INPUTS[] = {
    {"NoButton", false, false, false, {}, 0},
    {"LeftButton", false, true, false, {}, -1},
    {"RightButton", false, false, true, {}, 1},
    {"BothButtonsCancel", false, true, true, {}, 0},
    {"KeysIgnoredWithButtons", false, false, false, {SDLK_LEFT}, 0},
    {"KeyA", true, false, false, {SDLK_a}, -1},
    {"LeftArrow", true, false, false, {SDLK_LEFT}, -1},
    {"KeyD", true, false, false, {SDLK_d}, 1},
    {"RightArrow", true, false, false, {SDLK_RIGHT}, 1},
    {"LeftWinsOverRight", true, false, false, {SDLK_a, SDLK_RIGHT}, -1},
    {"ButtonsIgnoredWithKeys", true, true, false, {}, 0},
};
INSTANTIATE_TEST_SUITE_P(Modes, SuikaInput, ::testing::ValuesIn(INPUTS), [](const auto& i) { return i.param.name; });

TEST_F(SuikaFixture, TheHandSwitchSwapsTheControlsAndMovesItsKnob) {
    auto* hands = engine::SceneManager::FindObjectOfType<PlayerHandHelper>();
    // Copies taken before the first tap, because both halves of the test compare with the original
    // places.
    const engine::Vector2 movesAt = hands->leftControls->anchoredPosition, dropAt = hands->rightControls->anchoredPosition;
    ASSERT_TRUE(app.Tap("HandModeToggle"));
    app.Wait(0.3f);
    EXPECT_EQ(hands->leftControls->anchoredPosition, dropAt);
    EXPECT_EQ(hands->rightControls->anchoredPosition, movesAt);
    EXPECT_FLOAT_EQ(hands->switchKnob->anchoredPosition.x, 10);
    ASSERT_TRUE(app.Tap("HandModeToggle"));
    app.Wait(0.3f);
    EXPECT_EQ(hands->leftControls->anchoredPosition, movesAt);
    EXPECT_FLOAT_EQ(hands->switchKnob->anchoredPosition.x, 38);
}

}  // namespace
