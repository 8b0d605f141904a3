/*
 * Switches between the main scene's panels under cover of a blocker. The Open methods hand
 * FadeSwap a callback that toggles panels and, for some, music volumes and an analytics event;
 * FadeSwap runs it once the blocker is opaque, then fades back. Other code reaches the switcher
 * through Instance, set in Awake.
 */
#include "game/core/ui/PanelSwitcher.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/os/Analytics.h"

void PanelSwitcher::Awake() { Instance = this; }

void PanelSwitcher::OnDestroy() {
    // Clears the pointer only if it is still this object, so destroying an older switcher leaves a
    // newer one registered.
    if (Instance == this) Instance = nullptr;
}

// The gacha panel is left as the scene has it.
void PanelSwitcher::Start() {
    SetActive(charactersPanel, false);
    SetActive(slotMachinePanel, false);
    SetActive(playModeSelectPanel, false);
}

void PanelSwitcher::SetActive(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

void PanelSwitcher::Music(const std::string& parameter, float value) {
    if (setMusicParameter) setMusicParameter(parameter, value);
}

void PanelSwitcher::FadeSwap(std::function<void()> swap, std::function<void()> done) {
    // With no blocker to fade, both callbacks run at once, in the same order.
    if (!uiBlocker) {
        if (swap) swap();
        if (done) done();
        return;
    }
    engine::CanvasGroup* blocker = uiBlocker;
    auto get = [blocker] { return blocker->alpha; };
    auto set = [blocker](float a) { blocker->alpha = a; };
    // The callbacks are captured by value because they run after FadeSwap has returned. With both
    // fades at 0.2 seconds, the swap comes about 0.2 seconds after the call and done about 0.4.
    engine::Tweens::To<float>(get, set, 1, FADE_TIME, blocker)->OnComplete([blocker, get, set, swap, done] {
        if (swap) swap();
        auto out = engine::Tweens::To<float>(get, set, 0, FADE_TIME, blocker);
        if (done) out->OnComplete(done);
    });
}

void PanelSwitcher::OpenCharactersPanel() {
    FadeSwap([this] {
        SetActive(charactersPanel, true);
        SetActive(gachaPanel, false);
        engine::Analytics::LogEvent("character_panel_open", 1);
    });
}

void PanelSwitcher::OpenPlayModeSelectPanel() {
    FadeSwap([this] {
        SetActive(playModeSelectPanel, true);
        SetActive(slotMachinePanel, false);
        SetActive(gachaPanel, false);
        Music("background_music_volume", 1);
        Music("slot_machine_music_volume", 0);
        engine::Analytics::LogEvent("play_panel_open", 1);
    });
}

void PanelSwitcher::OpenSlotMachinePanel() {
    FadeSwap([this] {
        SetActive(slotMachinePanel, true);
        SetActive(playModeSelectPanel, false);
        if (startSlotMachineMusic) startSlotMachineMusic();
        Music("background_music_volume", 0);
        Music("slot_machine_music_volume", 1);
        engine::Analytics::LogEvent("slot_machine_panel_open", 1);
    });
}

void PanelSwitcher::OpenGachaPanel() {
    FadeSwap([this] {
        SetActive(charactersPanel, false);
        SetActive(slotMachinePanel, false);
        SetActive(playModeSelectPanel, false);
        SetActive(gachaPanel, true);
    });
}

// OnStart runs before the fade begins, in plain view; OnComplete waits until the blocker is
// transparent again.
void PanelSwitcher::FadeScene(std::function<void()> OnStart, std::function<void()> OnComplete) {
    if (OnStart) OnStart();
    FadeSwap(nullptr, std::move(OnComplete));
}
