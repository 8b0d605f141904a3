#pragma once
#include <string>

#include "auth/DeepLinkManager.h"
#include "game/arcade/selector/Minigame.h"

// The main scene's link dispatcher: closes the in-app browser tab before finishing a sign-in, and opens
// the play-mode panel at a game or the tailor shop at a custom costume once the catalogue has loaded.
class ZippyTwirlerDeepLinkManager : public QuillFramework::Auth::DeepLinkManager {
public:
    engine::Routine OnDeepLinkActivated(std::string url) override;
    void OnMinigameCallback(const std::string& url) override;
    void OnShopTailorCallback(const std::string& url) override;

    // The game a minigame link asks for: the fruit-merge game unless only "slot" is named.
    static Minigame GameOf(const std::string& url);
    // A custom costume group of the loaded catalogue has this pack id.
    static bool IsCustomCostume(const std::string& packID);

private:
    engine::Routine WaitForCatalogueThenOpen(Minigame game);
    engine::Routine WaitForCatalogueThenOpenTailor(std::string itemID);
};
