#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// A TrueType face opened at the pixel sizes asked for, with a second face for glyphs it lacks.
class Font {
public:
    explicit Font(std::string fontPath) : path(std::move(fontPath)) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, with a warning, when the file cannot be opened.
    static std::shared_ptr<Font> Load(const std::string& path);
    // ZIPPY_FONT, else the content folder's fonts/DejaVuSans.ttf, else the system's DejaVu Sans.
    static std::shared_ptr<Font> Default();
    static std::string DefaultPath();

    TTF_Font* At(int pixelSize);
    bool HasGlyph(uint32_t codepoint);
    // The face that draws this character: this one, its fallback (recursively), else this one.
    Font* FaceFor(uint32_t codepoint);

    std::string path;
    std::shared_ptr<Font> fallback;

private:
    std::map<int, TTF_Font*> sizes;
};

}  // namespace engine
