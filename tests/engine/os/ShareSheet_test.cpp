/*
 * Tests that sharing an image writes a numbered PNG and a text file with the same number into the
 * outbox of a scratch data directory. The cases follow a pair from the write to reading it back,
 * check how the next number is found, and check that a refused or failed share leaves no files.
 */
#include "engine/os/ShareSheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using engine::ShareSheet;

namespace {
// Red, with one blue pixel away from the centre: an image read back mirrored, upside down or with
// its axes swapped would have red at (1, 2), where blue is 0 instead of 255.
engine::ReadableTexture Picture() {
    engine::ReadableTexture picture(4, 3, engine::Color(1, 0, 0, 1));
    picture.SetPixel(1, 2, SDL_Color{0, 0, 255, 255});
    return picture;
}
}  // namespace

TEST(ShareSheet, EachShareWritesOnePictureAndTextPairIntoTheOutbox) {
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    const auto first = ShareSheet::ShareImage(Picture(), "Come and play\n#tag");
    const auto second = ShareSheet::ShareImage(Picture(), "second");
    ASSERT_TRUE(first.shared);
    ASSERT_TRUE(second.shared);
    EXPECT_EQ(first.imagePath, dir.File("outbox/share-0001.png"));
    EXPECT_EQ(first.textPath, dir.File("outbox/share-0001.txt"));
    EXPECT_EQ(second.imagePath, dir.File("outbox/share-0002.png"));
    EXPECT_EQ(engine::Files::ReadText(first.textPath), "Come and play\n#tag");
    EXPECT_EQ(engine::Files::ReadText(second.textPath), "second");

    const auto back = engine::ReadableTexture::LoadPNG(first.imagePath);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 4);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixel(1, 2).b, 255);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Shared " + first.imagePath));
}

TEST(ShareSheet, NumbersOnFromTheSharesAlreadyThere) {
    testsupport::TempDataDir dir;
    ASSERT_TRUE(engine::Files::CreateDirectories(ShareSheet::OutboxPath()));
    // The next number follows the highest one present, 7 + 1 = 8, and not the count of files.
    // notes.txt is there to show that other names do not disturb the numbering.
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.File("outbox/share-0007.png"), "x"));
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.File("outbox/notes.txt"), "x"));
    EXPECT_EQ(ShareSheet::ShareImage(Picture(), "t").imagePath, dir.File("outbox/share-0008.png"));
}

TEST(ShareSheet, AnEmptyPictureOrAFailedWriteSharesNothing) {
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    EXPECT_FALSE(ShareSheet::ShareImage(engine::ReadableTexture(), "t").shared);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Share failed"));

    // The switch belongs to Files as a whole, so it is turned off again before anything is
    // checked; left on, it would reach later writes too.
    engine::Files::SimulateWriteFailure(true);
    const auto failed = ShareSheet::ShareImage(Picture(), "t");
    engine::Files::SimulateWriteFailure(false);
    EXPECT_FALSE(failed.shared);
    EXPECT_FALSE(engine::Files::Exists(dir.File("outbox/share-0001.png")));
    EXPECT_FALSE(engine::Files::Exists(dir.File("outbox/share-0001.txt")));
}
