/*
 * Fills the default font's fallback list from the catalogue, then turns it into a linked chain of
 * engine fonts, each one's fallback pointing to the next. A failed catalogue load leaves the
 * engine's default font as it was.
 */
#include "game/core/FontLoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "game/core/AssetCatalogue.h"

void FontLoader::Start() {
    AssetCatalogue catalogue({contentRoot, false});
    auto op = catalogue.LoadAsset<FontAsset>(fontLabel);
    while (!op->IsDone()) op->Step(16);
    if (!op->Succeeded()) {
        engine::Log::Error("Failed to load fallback font");
        return;
    }
    engine::Log::Info("Load fallback font successfully");
    const auto fonts = op->Results<FontAsset>();
    // Only the first result is used and it replaces the whole list; with no result the fonts
    // already set there stay.
    if (!fonts.empty() && defaultFont) defaultFont->fallbackFonts = {fonts.front()};
    InstallFallbacks();
}

void FontLoader::InstallFallbacks() {
    std::shared_ptr<engine::Font> face = engine::Font::Default();
    if (!defaultFont || !face) return;
    const std::string root = contentRoot.empty() ? engine::Files::ContentPath() : contentRoot;
    engine::Font* last = face.get();
    // Dropping the old chain first keeps a shorter list from leaving stale links.
    last->fallback.reset();
    for (const auto& asset : defaultFont->fallbackFonts) {
        if (!asset) continue;
        const std::string path = engine::Files::Join(root, asset->file);
        if (path == last->path) continue;  // a face is no fallback of itself
        std::shared_ptr<engine::Font> fallback = engine::Font::Load(path);
        if (!fallback) continue;
        last->fallback = fallback;
        last = fallback.get();
    }
}
