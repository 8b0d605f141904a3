/*
 * Checks the rotation a character gets from its move direction and its previous rotation. Left and
 * right set y outright to 0 or 180, while up and down set z to -90 or 90 and carry y over.
 */
#include <gtest/gtest.h>

#include "game/arcade/maze/MazeFacing.h"

namespace {

struct FacingCase {
    const char* name;
    MoveDirection direction;
    engine::Vector3 previous;
    engine::Vector3 expected;
};

class Facing : public ::testing::TestWithParam<FacingCase> {};

// The old z is replaced, not added to: Down after {0, 180, -90} gives {0, 180, 90}, with only the
// mirroring in y kept.
TEST_P(Facing, UpAndDownKeepTheMirroringOfTheLastTurn) {
    EXPECT_EQ(MazeFacing::Turn(GetParam().direction, GetParam().previous), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Maze, Facing,
                         ::testing::Values(FacingCase{"LeftAsDrawn", MoveDirection::Left, {0, 180, 0}, {0, 0, 0}},
                                           FacingCase{"RightMirrored", MoveDirection::Right, {0, 0, 0}, {0, 180, 0}},
                                           FacingCase{"UpAfterLeft", MoveDirection::Up, {0, 0, 0}, {0, 0, -90}},
                                           FacingCase{"UpAfterRight", MoveDirection::Up, {0, 180, 0}, {0, 180, -90}},
                                           FacingCase{"DownAfterLeft", MoveDirection::Down, {0, 0, 0}, {0, 0, 90}},
                                           FacingCase{"DownAfterRightThenUp", MoveDirection::Down, {0, 180, -90}, {0, 180, 90}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
