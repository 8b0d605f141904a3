#pragma once
#include <string>

// A text file shipped in the content folder, loaded by its label like any other asset.
struct TextAsset {
    static constexpr const char* ASSET_TYPE = "TextAsset";

    std::string name;
    // Relative to the content folder.
    std::string file;
    std::string text;
};
