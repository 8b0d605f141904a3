/*
 * Checks how quads are merged into draw calls and how small pictures are packed into shared atlas
 * pages. The parameterised test feeds a list of shapes to a batcher and reads only its call count,
 * while the last test goes the whole way from atlas region through batcher to renderer and back to
 * readable pixels. Each test makes its headless screen first, because textures need the renderer
 * behind it. The batching switch is static, so it is put back after each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/GeometryBatcher.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/TextureAtlas.h"
#include "tests/support/GoldenImage.h"

using namespace engine;

namespace {
enum class Shape { FlatRect, TurnedFlat, AtlasPicture, OtherTexture };

struct BatchCase {
    const char* name;
    bool batching;
    std::vector<std::pair<Shape, int>> shapes;  // a shape and which of two clips it is drawn under
    // Expected batchCount() once the shapes have been queued in the listed order.
    int calls;
};

// A run breaks where the texture or the clip differs from the quad before. In the clip case the
// picture under clip 1 starts the second call and the flat rect after it, under the same clip,
// joins it, which gives 2.
const BatchCase BATCH_CASES[] = {
    {"FlatRectsAndAtlasPicturesShareOneCall", true,
     {{Shape::FlatRect, 0}, {Shape::AtlasPicture, 0}, {Shape::FlatRect, 0}, {Shape::AtlasPicture, 0}}, 1},
    {"AnotherTextureSplitsTheRun", true, {{Shape::FlatRect, 0}, {Shape::OtherTexture, 0}, {Shape::FlatRect, 0}}, 3},
    {"AClipChangeSplitsTheRun", true, {{Shape::FlatRect, 0}, {Shape::AtlasPicture, 1}, {Shape::FlatRect, 1}}, 2},
    // A turned flat quad stays untextured (the software renderer fills triangles differently when
    // textured); the upright rect after it joins that flat batch.
    {"TurnedFlatQuadsStayUntextured", true,
     {{Shape::AtlasPicture, 0}, {Shape::TurnedFlat, 0}, {Shape::TurnedFlat, 0}, {Shape::FlatRect, 0}}, 2},
    {"WithoutBatchingEveryShapeIsACall", false, {{Shape::FlatRect, 0}, {Shape::AtlasPicture, 0}, {Shape::FlatRect, 0}}, 3},
};

class BatchBreaks : public ::testing::TestWithParam<BatchCase> {
protected:
    // The switch is static, so a case that turned it off would otherwise change the counts of the
    // tests after it.
    void TearDown() override { GeometryBatcher::batching = true; }
};

ReadableTexture Filled(int w, int h, SDL_Color c) {
    ReadableTexture img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, c);
    return img;
}

// Clockwise from the top left. Texture coordinates must be listed in the same order, as in `whole`
// below, or the picture lands turned or mirrored.
void Corners(float x, float y, float w, float h, SDL_FPoint out[4]) {
    out[0] = {x, y};
    out[1] = {x + w, y};
    out[2] = {x + w, y + h};
    out[3] = {x, y + h};
}
}  // namespace

TEST_P(BatchBreaks, CountsTheCallsItWillMake) {
    testsupport::HeadlessScreen screen(64, 64);
    ASSERT_TRUE(screen.ok());
    GeometryBatcher::batching = GetParam().batching;
    TextureAtlas& atlas = TextureAtlas::Shared();
    auto picture = atlas.Add(Filled(8, 8, {10, 200, 30, 255}));
    auto other = Filled(8, 8, {200, 10, 30, 255}).ToTexture();
    // Both pointers are dereferenced in the loop, so a failed creation has to stop the test here.
    ASSERT_TRUE(picture && other);
    const SDL_Rect clips[2] = {{0, 0, 64, 64}, {8, 8, 32, 32}};
    GeometryBatcher batch(&atlas);
    SDL_FPoint c[4], uv[4];
    Corners(4, 4, 8, 8, c);
    picture->Uv(uv);
    const SDL_FPoint whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A diamond around (8, 8) with its corners 6 px away. None of its edges is horizontal or
    // vertical, which is what sets it apart from the upright rect.
    const SDL_FPoint turned[4] = {{8, 2}, {14, 8}, {8, 14}, {2, 8}};
    for (const auto& [shape, clip] : GetParam().shapes) {
        batch.SetClip(&clips[clip]);
        switch (shape) {
            case Shape::FlatRect: batch.Quad(nullptr, c, nullptr, {0, 0, 255, 255}); break;
            case Shape::TurnedFlat: batch.Quad(nullptr, turned, nullptr, {0, 255, 0, 255}); break;
            case Shape::AtlasPicture: batch.Quad(picture->sdl(), c, uv, {255, 255, 255, 255}); break;
            case Shape::OtherTexture: batch.Quad(other->sdl(), c, whole, {255, 255, 255, 255}); break;
        }
    }
    // The count is read from the queued quads alone; nothing is submitted to the renderer.
    EXPECT_EQ(batch.batchCount(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Batching, BatchBreaks, ::testing::ValuesIn(BATCH_CASES),
                         [](const ::testing::TestParamInfo<BatchCase>& p) { return std::string(p.param.name); });

TEST(TextureAtlas, PacksWithoutOverlapAndReusesWhatIsReleased) {
    testsupport::HeadlessScreen screen(64, 64);
    ASSERT_TRUE(screen.ok());
    TextureAtlas atlas;
    auto fill = [&] {
        std::vector<std::shared_ptr<TextureAtlas::Region>> regions;
        for (int i = 0; i < 400; ++i) {
            // Widths run from 10 to 199 and heights from 8 to 40 in a scattered but repeatable
            // order: picture 0 is 10 by 8, picture 1 is 47 by 21.
            auto r = atlas.Add(Filled(10 + (i * 37) % 190, 8 + (i * 13) % 33, {255, 255, 255, 255}));
            // Stops at the first failure, so a short list makes the size checks below fail.
            if (!r) return regions;
            regions.push_back(r);
        }
        return regions;
    };
    auto regions = fill();
    ASSERT_EQ(regions.size(), 400u);
    const int pages = atlas.pageCount();
    for (size_t a = 0; a < regions.size(); ++a) {
        ASSERT_TRUE(regions[a]->packed());
        for (size_t b = a + 1; b < regions.size(); ++b) {
            // Rectangles are in the coordinates of their own texture, so only regions on the same
            // page can collide. Regions that merely touch along an edge do not count as
            // intersecting.
            if (regions[a]->sdl() != regions[b]->sdl()) continue;
            ASSERT_FALSE(SDL_HasIntersection(&regions[a]->rect(), &regions[b]->rect())) << a << " and " << b;
        }
    }
    // The old regions must go before the refill. With `regions = fill()` alone, they would still
    // be held while the new ones were being packed, and the page count could not stay the same.
    regions.clear();
    regions = fill();
    EXPECT_EQ(regions.size(), 400u);
    EXPECT_EQ(atlas.pageCount(), pages);
}

TEST(TextureAtlas, APictureWiderThanAPageGetsATextureOfItsOwn) {
    testsupport::HeadlessScreen screen(64, 64);
    ASSERT_TRUE(screen.ok());
    TextureAtlas atlas;
    auto wide = atlas.Add(Filled(TextureAtlas::PAGE_SIZE + 10, 4, {255, 0, 0, 255}));
    ASSERT_TRUE(wide);
    EXPECT_FALSE(wide->packed());
    EXPECT_EQ(wide->rect().w, TextureAtlas::PAGE_SIZE + 10);
    // The picture went past the pages altogether, so none was opened for it.
    EXPECT_EQ(atlas.pageCount(), 0);
}

// Channels and place survive the trip into a page: drawn 1:1, the picture reads back as it went in.
TEST(TextureAtlas, APackedPictureDrawsItsOwnPixels) {
    testsupport::HeadlessScreen screen(64, 64);
    ASSERT_TRUE(screen.ok());
    TextureAtlas atlas;
    // Kept alive to the end so that it still occupies its place when the picture beside it is
    // drawn.
    auto neighbour = atlas.Add(Filled(5, 7, {0, 0, 255, 255}));
    // Red rises by 40 a column and green by 60 a row, so no two of the 24 pixels match and a shift
    // by one shows. Pixel (5, 3) is (200, 180, 90).
    ReadableTexture picture(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            picture.SetPixel(x, y, {static_cast<Uint8>(40 * x), static_cast<Uint8>(60 * y), 90, 255});
    auto region = atlas.Add(picture);
    ASSERT_TRUE(region && neighbour);
    SDL_Renderer* r = Platform::renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    GeometryBatcher batch(&atlas);
    SDL_FPoint c[4], uv[4];
    Corners(10, 20, 6, 4, c);
    region->Uv(uv);
    // A white tint leaves the texture's colours as they are.
    batch.Quad(region->sdl(), c, uv, {255, 255, 255, 255});
    batch.Submit(r);
    const ReadableTexture shown = ReadableTexture::ReadRenderer(r);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const SDL_Color got = shown.GetPixel(10 + x, 20 + y), want = picture.GetPixel(x, y);
            EXPECT_EQ(got.r, want.r) << x << "," << y;
            EXPECT_EQ(got.g, want.g) << x << "," << y;
            EXPECT_EQ(got.b, want.b) << x << "," << y;
        }
    // Column 16 is the first one right of the picture, 10 + 6. Black from the clear is expected;
    // blue would be 255 from the neighbour or 90 from a stretched edge.
    EXPECT_EQ(shown.GetPixel(16, 20).b, 0);  // nothing of the neighbour next to it
}
