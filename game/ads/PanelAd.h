#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace QuillFramework::GoogleAdmob {

class AdMobManager;

// The rewarded ad a panel asked for, from its show until it closed or could not be shown: shared by the
// panels that offer an ad, so a press while it is up shows nothing and a failed show is heard once.
class PanelAd {
public:
    // Hears `ads` (once per manager) for as long as `alive` reads true, which must cover this object;
    // `failed` runs when the ad asked for could not be shown.
    void Listen(AdMobManager& ads, std::function<bool()> alive, std::function<void()> failed);
    bool OnScreen() const { return onScreen; }
    void Shown() { onScreen = true; }
    // Shows the panel again for a failed show; its OnEnable reads Returning() to tell it from the player's.
    void GiveBack(engine::GameObject* panel);
    bool Returning() const { return returning; }

private:
    bool onScreen = false;
    bool returning = false;
    engine::Handle<AdMobManager> heard;
};

}  // namespace QuillFramework::GoogleAdmob
