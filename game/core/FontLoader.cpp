#include "game/core/FontLoader.h"

#include "engine/core/Log.h"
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
    if (!fonts.empty() && defaultFont) defaultFont->fallbackFonts = {fonts.front()};
}
