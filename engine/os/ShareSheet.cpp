/*
 * Saves a share as a numbered PNG and text pair in the outbox folder. ShareImage checks the
 * picture, makes the folder, picks the next number, encodes and then writes; a failure reported by
 * one of these steps is logged and returns a Result with shared false and empty paths.
 */
#include "engine/os/ShareSheet.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* PREFIX = "share-";

// One past the highest number in the outbox, so a restart never overwrites an earlier share.
int NextNumber(const std::string& folder) {
    int highest = 0;
    std::error_code ec;
    // With the error code, a folder that can't be opened yields no entries instead of throwing,
    // and numbering starts at 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        int number = 0;
        // The 6 is the length of PREFIX and must change with it. share-0007.png and share-0007.txt
        // both read as 7, so the next share gets 8 if that is the highest.
        if (name.rfind(PREFIX, 0) == 0 && std::sscanf(name.c_str() + 6, "%d", &number) == 1 && number > highest) highest = number;
    }
    return highest + 1;
}
}  // namespace

std::string ShareSheet::OutboxPath() { return Files::Join(Files::DataPath(), OUTBOX); }

ShareSheet::Result ShareSheet::ShareImage(const ReadableTexture& image, const std::string& text) {
    Result result;
    if (image.empty()) {
        Log::Error("Share failed: the picture is empty");
        return result;
    }
    const std::string folder = OutboxPath();
    std::string error;
    if (!Files::CreateDirectories(folder, &error)) {
        Log::Error("Share failed: " + Log::Escape(error));
        return result;
    }
    char stem[32];
    std::snprintf(stem, sizeof stem, "%s%04d", PREFIX, NextNumber(folder));
    const std::vector<uint8_t> png = image.EncodeToPNG();
    if (png.empty()) {
        Log::Error("Share failed: the picture could not be encoded");
        return result;
    }
    const std::string imagePath = Files::Join(folder, std::string(stem) + ".png");
    const std::string textPath = Files::Join(folder, std::string(stem) + ".txt");
    // The text goes second: a pair is whole once its text is there.
    if (!Files::WriteAtomic(imagePath, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error) ||
        !Files::WriteAtomic(textPath, text, &error)) {
        // Runs when either write fails, so a picture whose text failed doesn't stay behind alone.
        Files::Remove(imagePath);
        Log::Error("Share failed: " + Log::Escape(error));
        return result;
    }
    Log::Info("Shared " + Log::Escape(imagePath) + " with its text in " + Log::Escape(textPath));
    result.shared = true;
    result.imagePath = imagePath;
    result.textPath = textPath;
    return result;
}

}  // namespace engine
