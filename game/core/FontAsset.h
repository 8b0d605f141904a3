#pragma once
#include <memory>
#include <string>
#include <vector>

// A font shipped in the content folder, with the fonts the text renderer falls back to for missing glyphs.
struct FontAsset {
    static constexpr const char* ASSET_TYPE = "Font";

    std::string name;
    // Relative to the content folder.
    std::string file;
    std::vector<std::shared_ptr<FontAsset>> fallbackFonts;
};
