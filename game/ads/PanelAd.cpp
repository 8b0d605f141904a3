#include "game/ads/PanelAd.h"

#include "game/ads/AdMobManager.h"

namespace QuillFramework::GoogleAdmob {

void PanelAd::Listen(AdMobManager& ads, std::function<bool()> alive, std::function<void()> failed) {
    if (heard.Get() == &ads) return;
    heard = &ads;
    ads.OnAdClosedEvent.Subscribe(alive, [this] { onScreen = false; });
    // The manager's event is every unit's: only the ad this panel asked for counts.
    ads.OnAdFailedToShowEvent.Subscribe(alive, [this, failed = std::move(failed)] {
        if (!onScreen) return;
        onScreen = false;
        failed();
    });
}

void PanelAd::GiveBack(engine::GameObject* panel) {
    returning = true;
    panel->SetActive(true);
    returning = false;
}

}  // namespace QuillFramework::GoogleAdmob
