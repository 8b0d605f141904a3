#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a picture file was turned away: what was wrong, the size the header gave (for the size limits) and
// the log's sentence.
struct PictureRefusal {
    enum class Problem { NoFile, FileTooLarge, Unreadable, NotAPicture, NoSize, SideTooLong, TooManyPixels, Damaged };
    Problem problem = Problem::Unreadable;
    int width = 0;
    int height = 0;
    std::string why;
};

// What a picture file says about itself before anything is decoded: its format, size in pixels and
// size on disk. Read from the first bytes only (PNG, JPEG, BMP and GIF), so a huge or hostile file is
// turned away before the decoder sees it.
struct PictureHeader {
    static constexpr std::uintmax_t MAX_FILE_BYTES = 20 * 1024 * 1024;
    static constexpr int MAX_SIDE = 8192;
    static constexpr std::int64_t MAX_PIXELS = 40'000'000;

    std::string format;
    int width = 0;
    int height = 0;
    std::uintmax_t fileBytes = 0;

    // None, with the reason in `why` and `refusal`, for a file that is missing, not one of the formats, or
    // over the limits.
    static std::optional<PictureHeader> Read(const std::string& path, std::string* why = nullptr, PictureRefusal* refusal = nullptr);
    // The same for bytes already read (the first few kilobytes are enough).
    static std::optional<PictureHeader> Parse(std::string_view bytes, std::string* why = nullptr, PictureRefusal* refusal = nullptr);
};

}  // namespace engine
