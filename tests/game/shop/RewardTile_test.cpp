/*
 * Checks two pure functions of the reward tile: one finds the opaque part of a picture with its
 * mean colour, the other picks a dark or light backing for a colour. The first is driven by a
 * table whose rows paint a few dots on a blank texture and compare the result. The second walks a
 * grid of colours and compares the two contrasts. No scene or shop is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/ReadableTexture.h"
#include "game/shop/RewardTile.h"
#include "game/warp/collection/CollectionArt.h"

namespace {
struct Dot {
    int x, y;
    SDL_Color c;
};
// Without bounds the row expects no part at all, and its mean is then never compared.
struct VisibleCase {
    const char* what;
    std::vector<Dot> dots;
    std::optional<engine::Rect> bounds;
    engine::Color mean;
};

class VisiblePart : public ::testing::TestWithParam<VisibleCase> {};
}  // namespace

// The opaque pixels' rectangle is pixel-exact (edges included) and the mean colour weighs by alpha.
TEST_P(VisiblePart, IsTheOpaquePixelsRectangleAndTheirMeanColour) {
    const VisibleCase& c = GetParam();
    // Width and height differ, so swapping them would show in the size and in the corners row.
    engine::ReadableTexture pixels(8, 10);
    for (const Dot& d : c.dots) pixels.SetPixel(d.x, d.y, d.c);
    const auto part = CollectionArt::Visible(pixels);
    ASSERT_EQ(part.has_value(), c.bounds.has_value());
    if (!part) return;
    EXPECT_EQ(part->bounds, *c.bounds);
    EXPECT_EQ(part->size.x, 8);
    EXPECT_EQ(part->size.y, 10);
    EXPECT_NEAR(part->mean.r, c.mean.r, 0.01f);
    EXPECT_NEAR(part->mean.g, c.mean.g, 0.01f);
    EXPECT_NEAR(part->mean.b, c.mean.b, 0.01f);
}

// In the last row the white pixel weighs 85/255, a third: (0 + 1/3) / (1 + 1/3) = 0.25. Its bounds
// run from x 2 to x 4, so the width is 3.
INSTANTIATE_TEST_SUITE_P(
    CollectionArt, VisiblePart,
    ::testing::Values(VisibleCase{"nothing", {}, std::nullopt, {}},
                      VisibleCase{"one pixel", {{3, 5, {255, 0, 0, 255}}}, engine::Rect{3, 5, 1, 1}, {1, 0, 0, 1}},
                      VisibleCase{"the corners", {{0, 0, {0, 0, 0, 255}}, {7, 9, {255, 255, 255, 255}}}, engine::Rect{0, 0, 8, 10}, {0.5f, 0.5f, 0.5f, 1}},
                      // A faint white pixel counts a third as much as an opaque black one.
                      VisibleCase{"alpha weighs", {{2, 2, {0, 0, 0, 255}}, {4, 2, {255, 255, 255, 85}}}, engine::Rect{2, 2, 3, 1}, {0.25f, 0.25f, 0.25f, 1}}),
    [](const ::testing::TestParamInfo<VisibleCase>& p) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so the
        // blanks must go.
        std::string name = p.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Whatever the piece's colour, one of the two backings stands out from it clearly.
TEST(RewardTileBacking, EveryColourGetsABackingItStandsOutFrom) {
    // Steps of 0.125 are exact in binary, so the loop does reach 1: nine values a channel, 729
    // colours.
    for (float r = 0; r <= 1; r += 0.125f)
        for (float g = 0; g <= 1; g += 0.125f)
            for (float b = 0; b <= 1; b += 0.125f) {
                const engine::Color piece{r, g, b, 1};
                const engine::Color backing = RewardTile::BackingFor(piece);
                const engine::Color other = backing == RewardTile::DARK_BACKING ? RewardTile::LIGHT_BACKING : RewardTile::DARK_BACKING;
                EXPECT_GE(RewardTile::ContrastRatio(piece, backing), RewardTile::ContrastRatio(piece, other)) << r << " " << g << " " << b;
                EXPECT_GE(RewardTile::ContrastRatio(piece, backing), 3.5f) << r << " " << g << " " << b;
            }
    EXPECT_EQ(RewardTile::BackingFor({0.05f, 0.05f, 0.08f, 1}), RewardTile::LIGHT_BACKING) << "dark shades on the light backing";
    EXPECT_EQ(RewardTile::BackingFor({0.95f, 0.9f, 0.5f, 1}), RewardTile::DARK_BACKING);
}
