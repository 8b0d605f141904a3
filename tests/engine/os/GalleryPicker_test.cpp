/*
 * Checks picking a picture from a folder, from reading its header to the chooser's answer. Small
 * builders make real PNG files or bare headers, which a table feeds to the header parser to check
 * sizes and reasons for refusal. The fixture then points the picker at a temporary folder and
 * tests loading, listing, scripted picks and the on-screen chooser. Answers arrive through
 * callbacks that run during a tick, so those tests must advance frames before looking at them.
 */
#include "engine/os/GalleryPicker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/GalleryPickerOverlay.h"
#include "engine/os/PictureHeader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NamedTap.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using engine::GalleryPicker;
using engine::PictureHeader;

namespace {
// A complete file that can be decoded, unlike the header builders below.
std::string Png(int w, int h) {
    const auto bytes = engine::ReadableTexture(w, h, engine::Color(0.2f, 0.6f, 0.9f, 1)).EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}
// A PNG signature and IHDR chunk announcing a size, and nothing after it.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The length is given because the literal contains zero bytes, which would otherwise end the
    // string early: 8 bytes of signature, 4 of chunk length and 4 of "IHDR" make 16.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    return b + std::string("\x08\x06\0\0\0", 5);
}
// SOI, an APP0 segment to step over, then a baseline frame of 640 x 480.
std::string JpegHeader() {
    // In the frame segment the height comes first: 01 E0 is 480 and 02 80 is 640. The APP0 length
    // 00 10 is 16 and counts its own two bytes. The total of 30 is given explicitly because of the
    // zero bytes inside.
    return std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
                       "\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80\x03",
                       30);
}
// "BM" and 16 zero bytes put the width at offset 18 and the height at 22, both lowest byte first.
// The cast to unsigned lets a negative height be split into its two's complement bytes.
std::string BmpHeader(int32_t w, int32_t h) {
    std::string b = "BM" + std::string(16, '\0');
    for (int32_t v : {w, h})
        for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// The temporary stream closes at the end of the statement, so the file is complete on return.
// Binary mode keeps line-break bytes inside a picture from being translated.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
}  // namespace

using Problem = engine::PictureRefusal::Problem;

// A null format marks a refused case; width and height are then not looked at, and problem and why
// are compared instead.
struct HeaderCase {
    const char* name;
    std::string bytes;
    const char* format;  // null: refused
    int width, height;
    // For a refused one: why, and the log's words for it.
    Problem problem = Problem::Unreadable;
    const char* why = "";
};
// GoogleTest finds this through the type's namespace and prints the name instead of the raw
// picture bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheSizeOrRefusesBeforeDecoding) {
    const auto& c = GetParam();
    std::string why;
    engine::PictureRefusal refusal;
    const auto header = PictureHeader::Parse(c.bytes, &why, &refusal);
    if (!c.format) {
        EXPECT_FALSE(header);
        // The reason is handed out twice, as plain text and inside the refusal, and both must
        // agree.
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(refusal.why, c.why);
        EXPECT_EQ(refusal.problem, c.problem);
        return;
    }
    // Must stop the test on failure, because the lines after it read through the optional.
    ASSERT_TRUE(header) << why;
    EXPECT_EQ(header->format, c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
}

// The negative BMP height marks rows stored top-down and is reported as 10. The GIF sizes are
// lowest byte first: 40 01 is 320 and F0 00 is 240. 8000 x 8000 is 64 million pixels, over 40
// million although each side is under 8192. 0xFFFFFFFF is -1 as a signed 32-bit number and is
// expected to count as no size, not as a side too long.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureHeaderTest,
    ::testing::Values(HeaderCase{"Png", Png(7, 3), "png", 7, 3}, HeaderCase{"Jpeg", JpegHeader(), "jpeg", 640, 480},
                      HeaderCase{"BmpTopDown", BmpHeader(20, -10), "bmp", 20, 10},
                      HeaderCase{"Gif", std::string("GIF89a\x40\x01\xF0\x00", 10), "gif", 320, 240},
                      HeaderCase{"TooWide", PngHeader(PictureHeader::MAX_SIDE + 1, 10), nullptr, 0, 0, Problem::SideTooLong,
                                 "the picture is 8193 x 10 pixels, over the limit of 8192 a side"},
                      // Within the side limit: the limit broken is the pixel count, and the line says so.
                      HeaderCase{"TooManyPixels", PngHeader(8000, 8000), nullptr, 0, 0, Problem::TooManyPixels,
                                 "the picture is 8000 x 8000 pixels, over the limit of 40 megapixels"},
                      HeaderCase{"NoSize", PngHeader(0, 10), nullptr, 0, 0, Problem::NoSize, "the picture has no size"},
                      HeaderCase{"HugeUnsigned", PngHeader(0xFFFFFFFFu, 1), nullptr, 0, 0, Problem::NoSize, "the picture has no size"},
                      HeaderCase{"JpegWithoutFrame", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), nullptr, 0, 0, Problem::NoSize,
                                 "the JPEG header has no readable size"},
                      HeaderCase{"Text", "hello, this is not a picture", nullptr, 0, 0, Problem::NotAPicture, "not a PNG, JPEG, BMP or GIF picture"},
                      HeaderCase{"Empty", "", nullptr, 0, 0, Problem::NotAPicture, "not a PNG, JPEG, BMP or GIF picture"}));

class GalleryPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::Clear();
        folder = dir.File("pictures");
        std::filesystem::create_directories(folder);
        // Directs the picker to this test's own folder, so the listed pictures are just those the
        // test wrote.
        engine::Settings::SetString(GalleryPicker::FOLDER_SETTING, folder);
    }
    // A scripted answer is held outside the fixture and could otherwise reach the next test.
    void TearDown() override { GalleryPicker::ClearScript(); }
    // Writes PNG data whatever extension the name has, so "a.jpg" below is a PNG inside.
    std::string Picture(const std::string& name, int w, int h) {
        const std::string path = folder + "/" + name;
        Write(path, Png(w, h));
        return path;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(1.0f / 60);
    }
    // Members are built in this order and destroyed in reverse, so the data folder exists before
    // the runtime starts and is removed after it has gone.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    engine::Runtime runtime;
    std::string folder;
};

TEST_F(GalleryPickerTest, LoadingKeepsThePictureUnderTheSizeAsked) {
    const auto big = GalleryPicker::LoadImageAtPath(Picture("wide.png", 2048, 1024), 512);
    ASSERT_TRUE(big);
    // The longer side is brought down to 512, a quarter of 2048, and the other side follows: 1024
    // / 4 = 256. The 100 x 50 picture already fits and is not enlarged.
    EXPECT_EQ(big->width(), 512);
    EXPECT_EQ(big->height(), 256);
    const auto small = GalleryPicker::LoadImageAtPath(Picture("small.png", 100, 50), 512);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 100);
    EXPECT_EQ(small->height(), 50);
}

TEST_F(GalleryPickerTest, AFileThatIsNoPictureOrTooLargeIsRefusedBeforeDecoding) {
    const std::string fake = folder + "/notes.png";
    Write(fake, "just some words in a file named like a picture");
    EXPECT_FALSE(GalleryPicker::LoadImageAtPath(fake, 512));
    EXPECT_TRUE(log.Contains("not a PNG, JPEG, BMP or GIF picture"));

    // Starts as a valid 4 x 4 picture, so the file's length is the one thing left to refuse.
    const std::string huge = Picture("huge.png", 4, 4);
    std::filesystem::resize_file(huge, PictureHeader::MAX_FILE_BYTES + 1);  // sparse: no disk is used
    EXPECT_FALSE(GalleryPicker::LoadImageAtPath(huge, 512));
    EXPECT_TRUE(log.Contains("over the limit of " + std::to_string(PictureHeader::MAX_FILE_BYTES)));

    engine::PictureRefusal refusal;
    EXPECT_FALSE(GalleryPicker::LoadImageAtPath(huge, 512, &refusal));
    EXPECT_EQ(refusal.problem, Problem::FileTooLarge);

    const std::string lying = folder + "/lying.png";
    // The header passes with 64 x 64, but no picture data follows, so the refusal comes from
    // decoding and is reported as damaged.
    Write(lying, PngHeader(64, 64) + "broken");
    EXPECT_FALSE(GalleryPicker::LoadImageAtPath(lying, 512, &refusal));
    EXPECT_EQ(refusal.problem, Problem::Damaged);
    EXPECT_FALSE(GalleryPicker::LoadImageAtPath(folder + "/missing.png", 512, &refusal));
    EXPECT_EQ(refusal.problem, Problem::NoFile);
}

TEST_F(GalleryPickerTest, TheFolderListsOnlyPictureFilesByName) {
    Picture("b.PNG", 2, 2);
    Picture("a.jpg", 2, 2);
    Write(folder + "/readme.txt", "x");
    std::filesystem::create_directories(folder + "/sub.png");
    // The extension is matched without regard to case, and a.jpg comes first though it was written
    // second. The text file is left out, and so is sub.png, which is a folder.
    const auto pictures = GalleryPicker::Pictures(folder);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(std::filesystem::path(pictures[0]).filename(), "a.jpg");
    EXPECT_EQ(std::filesystem::path(pictures[1]).filename(), "b.PNG");
    EXPECT_TRUE(GalleryPicker::Pictures(folder + "/none").empty());
    EXPECT_EQ(GalleryPicker::Folder(), folder);
}

TEST_F(GalleryPickerTest, AScriptedPickAnswersOnTheMainThreadAfterTheCall) {
    std::vector<std::string> answers;
    const auto record = [&](const std::string& path) { answers.push_back(path); };
    GalleryPicker::ScriptNextPick("/tmp/photo.png");
    EXPECT_EQ(GalleryPicker::GetImageFromGallery(record, "", "image/*"), GalleryPicker::Permission::Granted);
    // The permission is returned at once, but the callback must not have run inside the call. Both
    // requests are then answered in one tick, in the order they were made.
    EXPECT_TRUE(answers.empty());
    GalleryPicker::ScriptNextPick("");
    GalleryPicker::GetImageFromGallery(record, "", "image/*");
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"/tmp/photo.png", ""}));
}

TEST_F(GalleryPickerTest, TheChooserPagesThroughTheFolderAndAnswersOnce) {
    testsupport::UiScene ui;
    // Single-digit numbers keep the order by name the same as the order by number.
    for (int i = 0; i < 10; ++i) Picture("photo-" + std::to_string(i) + ".png", 2, 2);
    std::vector<std::string> answers;
    GalleryPicker::GetImageFromGallery([&](const std::string& path) { answers.push_back(path); }, "", "image/*");
    Tick();
    auto* chooser = engine::SceneManager::FindObjectOfType<engine::GalleryPickerOverlay>();
    ASSERT_NE(chooser, nullptr);
    const auto tick = [&] { Tick(); };
    ASSERT_TRUE(testsupport::TapNamed("GalleryNext", tick));
    EXPECT_EQ(chooser->Page(), 1);
    // The second page holds the last two pictures.
    EXPECT_NE(engine::SceneManager::Find("GalleryPicture1"), nullptr);
    EXPECT_EQ(engine::SceneManager::Find("GalleryPicture2"), nullptr);
    // Button numbers restart on each page. With the first eight pictures on page 0,
    // GalleryPicture1 on page 1 is the tenth file, photo-9.png.
    ASSERT_TRUE(testsupport::TapNamed("GalleryPicture1", tick));
    Tick();
    EXPECT_EQ(answers, std::vector<std::string>{folder + "/photo-9.png"});
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<engine::GalleryPickerOverlay>(), nullptr);

    GalleryPicker::GetImageFromGallery([&](const std::string& path) { answers.push_back(path); }, "", "image/*");
    Tick();
    ASSERT_TRUE(testsupport::TapNamed(engine::GalleryPickerOverlay::CANCEL_BUTTON_NAME, tick));
    Tick();
    // The list still holds the first answer, so a size of 2 shows that each request was answered
    // once. Cancelling is reported as an empty path.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back(), "");
}
