#pragma once
#include <string>

// One game of the minigame selector.
struct MinigameData {
    static constexpr const char* ASSET_TYPE = "MinigameData";

    std::string name;
    std::string minigameName;
    std::string minigameDescription;
    // Sprite names.
    std::string MinigameIcon;
    std::string MinigameReviewIcon;
    // The name of the game's scene.
    std::string SceneAssetReference;
};
