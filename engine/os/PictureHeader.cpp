/*
 * Finds a picture's format and pixel size in its leading bytes and applies the limits on file
 * size, side length and pixel count. Read checks the file on disk, loads at most HEADER_BYTES and
 * hands them to Parse, which tells the format by its signature. A refusal goes through Fail, which
 * fills the caller's optional outputs, and ends in an empty result.
 */
#include "engine/os/PictureHeader.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {
// A JPEG's size sits in its start-of-frame segment, after any number of other segments.
constexpr std::size_t HEADER_BYTES = 64 * 1024;

// Joins n bytes, at most 4, most significant first: 01 02 gives 258. The caller must have checked
// that they lie within b. The unsigned cast stops a byte of 0x80 or more from setting the higher
// bits.
std::uint32_t Big(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
// Least significant byte first, so 01 02 gives 513.
std::uint32_t Little(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

using Problem = PictureRefusal::Problem;

bool Fail(std::string* why, PictureRefusal* refusal, Problem problem, const std::string& reason, int width = 0, int height = 0) {
    if (why) *why = reason;
    if (refusal) *refusal = PictureRefusal{problem, width, height, reason};
    return false;
}

bool ReadJpeg(std::string_view b, PictureHeader& out) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length field after them.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::uint32_t length = Big(b, at + 2, 2);
        if (length < 2) return false;
        // 0xC4, 0xC8 and 0xCC lie in the frame range but carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and one precision byte take 5 bytes; height, then width, take two
            // each, so 9 are needed.
            if (at + 9 > b.size()) return false;
            out.height = static_cast<int>(Big(b, at + 5, 2));
            out.width = static_cast<int>(Big(b, at + 7, 2));
            return true;
        }
        // The length counts its own two bytes but not the marker: from 2, a length of 16 leads to
        // 20. A position beyond the given bytes ends the loop without a size.
        at += 2 + length;
    }
    return false;
}
}  // namespace

std::optional<PictureHeader> PictureHeader::Parse(std::string_view b, std::string* why, PictureRefusal* refusal) {
    PictureHeader h;
    bool known = true;
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR") {
        h.format = "png";
        const std::uint32_t w = Big(b, 16, 4), hh = Big(b, 20, 4);
        // A value above INT32_MAX becomes -1, which is refused below as NoSize.
        h.width = w > INT32_MAX ? -1 : static_cast<int>(w);
        h.height = hh > INT32_MAX ? -1 : static_cast<int>(hh);
    } else if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        h.format = "jpeg";
        if (!ReadJpeg(b, h)) {
            Fail(why, refusal, Problem::NoSize, "the JPEG header has no readable size");
            return std::nullopt;
        }
    } else if (b.size() >= 26 && b.substr(0, 2) == "BM") {
        h.format = "bmp";
        h.width = static_cast<std::int32_t>(Little(b, 18, 4));
        // INT32_MIN cannot be negated in 32 bits, so it becomes -1 and is refused too.
        const auto height = static_cast<std::int32_t>(Little(b, 22, 4));
        // A negative height is a top-down picture.
        h.height = height == INT32_MIN ? -1 : (height < 0 ? -height : height);
    } else if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        h.format = "gif";
        h.width = static_cast<int>(Little(b, 6, 2));
        h.height = static_cast<int>(Little(b, 8, 2));
    } else {
        known = false;
    }
    if (!known) {
        Fail(why, refusal, Problem::NotAPicture, "not a PNG, JPEG, BMP or GIF picture");
        return std::nullopt;
    }
    if (h.width <= 0 || h.height <= 0) {
        Fail(why, refusal, Problem::NoSize, "the picture has no size");
        return std::nullopt;
    }
    const std::string size = "the picture is " + std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels, over the limit of ";
    if (h.width > MAX_SIDE || h.height > MAX_SIDE) {
        Fail(why, refusal, Problem::SideTooLong, size + std::to_string(MAX_SIDE) + " a side", h.width, h.height);
        return std::nullopt;
    }
    // Both sides can pass while the area does not: 8000 x 6000 is 48,000,000 pixels.
    if (static_cast<std::int64_t>(h.width) * h.height > MAX_PIXELS) {
        Fail(why, refusal, Problem::TooManyPixels, size + std::to_string(MAX_PIXELS / 1'000'000) + " megapixels", h.width, h.height);
        return std::nullopt;
    }
    return h;
}

std::optional<PictureHeader> PictureHeader::Read(const std::string& path, std::string* why, PictureRefusal* refusal) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error)) {
        Fail(why, refusal, Problem::NoFile, "there is no file at " + path);
        return std::nullopt;
    }
    if (bytes > MAX_FILE_BYTES) {
        Fail(why, refusal, Problem::FileTooLarge, "the file is " + std::to_string(bytes) + " bytes, over the limit of " + std::to_string(MAX_FILE_BYTES));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The buffer is never larger than the reported file size, so a short read means failure. An
    // empty file reads zero bytes and Parse refuses it as NotAPicture.
    std::string head(std::min<std::uintmax_t>(bytes, HEADER_BYTES), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) {
        Fail(why, refusal, Problem::Unreadable, "the file could not be read");
        return std::nullopt;
    }
    auto header = Parse(head, why, refusal);
    // Parse sees only the leading bytes, so the size on disk is filled in here.
    if (header) header->fileBytes = bytes;
    return header;
}

}  // namespace engine
