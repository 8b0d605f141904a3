/*
 * Opens TrueType files through SDL_ttf and keeps one handle per pixel size, so a file is opened
 * again only for a size not asked for before. Load proves that a path works by opening it at size
 * 16 and leaves that handle in the cache; At fills the cache on demand, and the glyph lookups go
 * through At.
 */
#include "engine/ui/Font.h"

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Only success is remembered: after a failure the next call tries, and logs, again.
bool EnsureTtf() {
    static bool ok = false;
    if (!ok && (TTF_WasInit() || TTF_Init() == 0)) ok = true;
    if (!ok) Log::Error(std::string("The font library could not start: ") + TTF_GetError());
    return ok;
}
}  // namespace

Font::~Font() {
    // After TTF_Quit the handles may no longer be passed to TTF_CloseFont, so they are dropped.
    if (!TTF_WasInit()) return;
    for (auto& [size, f] : sizes)
        if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (!EnsureTtf()) return nullptr;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        Log::Warning("Could not open the font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    auto f = std::make_shared<Font>(path);
    f->sizes[16] = probe;
    return f;
}

std::string Font::DefaultPath() {
    if (const char* env = std::getenv("ZIPPY_FONT"); env && *env) return env;
    const std::string shipped = Files::Join(Files::ContentPath(), "fonts/DejaVuSans.ttf");
    if (!Files::ContentPath().empty() && Files::Exists(shipped)) return shipped;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static std::string loadedPath;
    const std::string p = DefaultPath();
    if (!font || loadedPath != p) {
        font = Load(p);
        loadedPath = p;
    }
    return font;
}

TTF_Font* Font::At(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) Log::Warning("Could not open the font " + path + ": " + TTF_GetError());
    // A failed open is stored as null too, so each size warns once and later calls return null
    // from the map.
    sizes[pixelSize] = f;
    return f;
}

bool Font::HasGlyph(uint32_t cp) {
    // Size 16 is the one Load has already opened.
    TTF_Font* f = At(16);
    return f && TTF_GlyphIsProvided32(f, cp) != 0;
}

Font* Font::FaceFor(uint32_t cp) {
    if (cp < 0x20 || HasGlyph(cp)) return this;
    for (Font* f = fallback.get(); f; f = f->fallback.get())
        if (f->HasGlyph(cp)) return f;
    return this;
}

}  // namespace engine
