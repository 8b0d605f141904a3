/*
 * Checks how pictures become textures: eagerly, or deferred so that only the header is read at
 * creation and the pixels are made by the first call to sdl(). The fixture saves a small picture
 * whose corners differ, and its tests watch decoding through decoded(), the count of resident
 * bytes and the captured log. Separate tests feed hand-built headers to the size reader and small
 * SDL surfaces to the opacity check. The byte count is shared by the textures, so it is compared
 * with a value taken beforehand.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Platform.h"
#include "engine/render/ReadableTexture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using namespace engine;

namespace {
// A small picture with a different colour in each corner, so a wrong decode shows.
ReadableTexture Corners(int w, int h) {
    ReadableTexture img(w, h, Color::Clear());
    img.SetPixel(0, 0, {255, 0, 0, 255});
    img.SetPixel(w - 1, 0, {0, 255, 0, 255});
    // Half alpha, and the clear texels between the corners, make the picture show through; the
    // opacity test at the end relies on that.
    img.SetPixel(0, h - 1, {0, 0, 255, 128});
    img.SetPixel(w - 1, h - 1, {255, 255, 255, 255});
    return img;
}

// The encoded file as a string, the form in which the in-memory Deferred takes a picture.
std::string Bytes(const ReadableTexture& img) {
    const auto png = img.EncodeToPNG();
    return std::string(png.begin(), png.end());
}

// Draws the texture at its own size in the top left and reads those pixels back.
ReadableTexture DrawnPixels(const Texture& texture) {
    SDL_Renderer* r = Platform::renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Without blending, colour and alpha are copied as they are, so the half-clear corner can be
    // compared exactly. The first sdl() call here is also what decodes a deferred texture.
    // Blending is switched on again after the copy.
    SDL_SetTextureBlendMode(texture.sdl(), SDL_BLENDMODE_NONE);
    const SDL_Rect area{0, 0, texture.width(), texture.height()};
    SDL_RenderCopy(r, texture.sdl(), nullptr, &area);
    SDL_SetTextureBlendMode(texture.sdl(), SDL_BLENDMODE_BLEND);
    return ReadableTexture::ReadRenderer(r, &area);
}

// Each test starts with the picture on disk and no texture made from it. The log is captured from
// construction on, so it also holds warnings raised during setup.
class DeferredTexture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        path = dir.File("corners.png");
        ASSERT_TRUE(picture.SavePNG(path));
    }
    testsupport::HeadlessScreen screen{64, 64};
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    ReadableTexture picture = Corners(6, 4);
    std::string path;
};
}  // namespace

// The two ways in (a file, bytes in memory) behave alike: the size is known at once, the pixels come at
// the first draw and go with the last holder, and a new texture of the same picture decodes afresh.
TEST_F(DeferredTexture, DecodesAtTheFirstDrawAndFreesWithTheLastHolder) {
    const auto bytes = std::make_shared<const std::string>(Bytes(picture));
    // Other live textures may already be counted, so the checks below look only at the difference.
    const std::size_t before = Texture::ResidentBytes();
    // Width times height times 4 bytes a pixel, 96 in all.
    const std::size_t pixelBytes = 6 * 4 * 4;
    const std::vector<std::function<std::shared_ptr<Texture>()>> sources = {[&] { return Texture::Deferred(path); },
                                                                           [&] { return Texture::Deferred(bytes, "corners"); }};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "from the file" : "from bytes");
        // The second pass starts when no holder is left, so decoded() must be false again and the
        // bytes must rise anew.
        for (int showing = 0; showing < 2; ++showing) {
            auto texture = sources[i]();
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->width(), 6);
            EXPECT_EQ(texture->height(), 4);
            EXPECT_FALSE(texture->decoded());
            EXPECT_EQ(Texture::ResidentBytes(), before);

            auto holder = texture;  // a second sprite cut from the same picture
            // Asking for the SDL texture is what triggers the decode; reading width and height
            // above did not.
            ASSERT_NE(texture->sdl(), nullptr);
            EXPECT_TRUE(texture->decoded());
            EXPECT_EQ(Texture::ResidentBytes(), before + pixelBytes);
            EXPECT_EQ(texture->sdl(), holder->sdl()) << "one decode for every holder";

            texture.reset();
            EXPECT_EQ(Texture::ResidentBytes(), before + pixelBytes) << "still held";
            // The last reference goes here, and the 96 bytes must go with it.
            holder.reset();
            EXPECT_EQ(Texture::ResidentBytes(), before);
        }
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
}

TEST_F(DeferredTexture, DrawsTheSamePixelsAsAnEagerLoad) {
    const auto eager = Texture::Load(path);
    const auto deferred = Texture::Deferred(path);
    ASSERT_NE(eager, nullptr);
    ASSERT_NE(deferred, nullptr);
    const ReadableTexture a = DrawnPixels(*eager), b = DrawnPixels(*deferred);
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_EQ(a.data(), b.data());
    // Fixed expectations as well, because two loads that were wrong in the same way would still
    // equal each other.
    EXPECT_EQ(b.GetPixel(0, 0).r, 255);
    EXPECT_EQ(b.GetPixel(5, 3).g, 255);
}

// A picture whose header reads but whose pixels do not: no texture on the renderer, one warning, and
// no second try every frame.
TEST_F(DeferredTexture, ABrokenBodyWarnsOnceAndDrawsNothing) {
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the size readable but
    // cut off within the start of the next chunk, before any pixel data.
    std::string broken = Bytes(picture).substr(0, 40);
    const auto texture = Texture::Deferred(std::make_shared<const std::string>(broken), "broken");
    ASSERT_NE(texture, nullptr);
    // Called twice to stand for two frames: the failure must be remembered, so that the second
    // call neither retries nor warns again.
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_EQ(log.Count("Could not decode the image broken"), 1);
    EXPECT_FALSE(texture->decoded());
}

struct BadHeader {
    const char* what;
    std::string bytes;
};

class PngHeader : public ::testing::TestWithParam<BadHeader> {};

TEST_P(PngHeader, IsRefusedWithAWarning) {
    // Values no picture can have, so the check on w shows that a refusal leaves the output alone.
    int w = -1, h = -1;
    EXPECT_FALSE(Texture::PngSize(GetParam().bytes.data(), GetParam().bytes.size(), &w, &h));
    EXPECT_EQ(w, -1);
    testsupport::LogCapture log;
    // A bad header is caught at creation and yields null, unlike a broken body, which yields a
    // texture that fails on its first draw.
    EXPECT_EQ(Texture::Deferred(std::make_shared<const std::string>(GetParam().bytes), "bad"), nullptr);
    EXPECT_EQ(log.Count("Could not read the image bad"), 1);
}

// Builds the first 24 bytes of a PNG: signature, chunk length 13, chunk name, width and height.
// That is as far as the size reader has to look; there is no checksum or pixel data.
std::string Header(uint32_t w, uint32_t h, const char* chunk = "IHDR") {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length of 4 must be given, since the first zero byte would otherwise end the string.
    b += std::string("\0\0\0\x0d", 4) + chunk;
    // PNG stores numbers with the highest byte first: 300 is 0x12C and becomes 00 00 01 2C.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    return b;
}

// The cut at 20 bytes removes the height. A width of 0 and a height of 0x7FFFFFFF are well formed
// but must be refused all the same.
INSTANTIATE_TEST_SUITE_P(Texture, PngHeader,
                         ::testing::Values(BadHeader{"empty", ""}, BadHeader{"not a PNG", "GIF89a and some more bytes here"},
                                           BadHeader{"cut short", Header(6, 4).substr(0, 20)},
                                           BadHeader{"no IHDR first", Header(6, 4, "IDAT")}, BadHeader{"zero wide", Header(0, 4)},
                                           BadHeader{"absurdly tall", Header(6, 0x7FFFFFFF)}),
                         [](const ::testing::TestParamInfo<BadHeader>& p) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "not a
                             // PNG" becomes "not_a_PNG". The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (const char* c = p.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(PngHeaderSize, ReadsWidthAndHeight) {
    // 65536 is 0x10000, with its only set bit in the third byte from the end, so a reader that
    // took just the low two bytes would return 0.
    const std::string b = Header(300, 65536);
    int w = 0, h = 0;
    ASSERT_TRUE(Texture::PngSize(b.data(), b.size(), &w, &h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 65536);
}

TEST(DeferredTextureFile, AMissingFileIsNullWithAWarning) {
    testsupport::LogCapture log;
    // A missing file shows at creation, where the header is read, and not at the first draw.
    EXPECT_EQ(Texture::Deferred(std::string("/nonexistent/zippy/none.png")), nullptr);
    EXPECT_EQ(log.Count("Could not read the image /nonexistent/zippy/none.png: cannot be opened"), 1);
}

namespace {
struct OpacityCase {
    const char* name;
    // Returns a new surface, which the test owns and frees.
    std::function<SDL_Surface*()> make;
    bool opaque;
};

// An opaque 5 by 3 surface except for the last texel, (4, 2), so a scan that stops early misses
// it. SDL_FillRect writes the value without blending, so the alpha given is the alpha stored.
SDL_Surface* Rgba(Uint8 alphaOfOneTexel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    const SDL_Rect one{4, 2, 1, 1};
    SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 20, 30, alphaOfOneTexel));
    return s;
}

class SurfaceOpacity : public ::testing::TestWithParam<OpacityCase> {};

// Only a surface without a single texel that lets the background through counts as opaque: the
// renderer copies those instead of blending and skips what lies under them.
TEST_P(SurfaceOpacity, IsOpaqueOnlyWithoutAnyTexelThatShowsThrough) {
    SDL_Surface* s = GetParam().make();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Texture::SurfaceOpaque(s), GetParam().opaque);
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(
    Texture, SurfaceOpacity,
    ::testing::Values(OpacityCase{"EveryAlphaFull", [] { return Rgba(255); }, true},
                      OpacityCase{"OneTexelAlmostFull", [] { return Rgba(254); }, false},
                      OpacityCase{"OneTexelClear", [] { return Rgba(0); }, false},
                      OpacityCase{"NoAlphaChannel", [] { return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24); }, true},
                      OpacityCase{"ColourKeyed",
                                  [] {
                                      // A new surface is filled with zeros and the key is 0, so
                                      // its texels count as see-through although the format has no
                                      // alpha.
                                      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
                                      if (s) SDL_SetColorKey(s, SDL_TRUE, 0);
                                      return s;
                                  },
                                  false},
                      OpacityCase{"Palette", [] { return SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8); }, false}),
    [](const auto& p) { return std::string(p.param.name); });
}  // namespace

// Opacity is learnt with the pixels: unknown before a deferred picture's first draw, then its own.
TEST_F(DeferredTexture, KnowsWhetherItIsOpaqueOnceDecoded) {
    const std::string solidPath = dir.File("solid.png");
    ASSERT_TRUE(ReadableTexture(6, 4, Color(0.2f, 0.4f, 0.6f, 1)).SavePNG(solidPath));
    const auto solid = Texture::Deferred(solidPath), corners = Texture::Deferred(path);
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(corners, nullptr);
    // False therefore also means "not known yet", and a picture that has not been decoded is
    // treated as one that shows through.
    EXPECT_FALSE(solid->opaque()) << "not known before the pixels are made";
    ASSERT_NE(solid->sdl(), nullptr);
    ASSERT_NE(corners->sdl(), nullptr);
    EXPECT_TRUE(solid->opaque());
    EXPECT_FALSE(corners->opaque()) << "its clear texels show through";
    // A texture made from pixels in memory knows its opacity without a draw.
    EXPECT_TRUE(ReadableTexture(3, 3, Color(1, 0, 0, 1)).ToTexture()->opaque());
}
