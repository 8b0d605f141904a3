#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"

// What sets one character's doll apart: the silhouette (hair shape and length, headwear, outfit cut,
// legs) and the palette (outfit from the element, trim from the path, hair of its own). Looks are
// handed out in catalogue order from each name's hash, skipping any palette or silhouette another
// character already has, so no two shipped characters look alike.
struct DollLook {
    std::string hair, headwear, cut, legs;
    std::string element, path;
    Rgba outfit, trim, hairColour;
    int hairIndex = 0;  // into the hair colours, which name the palette

    static std::vector<DollLook> Assign(const std::vector<nlohmann::json>& characters);
    nlohmann::json ToJson() const;
    // The hair's length in the tall frame's pixels (where the locks end).
    float HairEnd() const;
};
