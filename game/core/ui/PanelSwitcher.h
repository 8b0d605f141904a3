#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

// Opens the main scene's panels behind a short fade of a full-screen blocker.
class PanelSwitcher : public engine::Component {
public:
    static inline PanelSwitcher* Instance = nullptr;
    static constexpr float FADE_TIME = 0.2f;

    engine::CanvasGroup* uiBlocker = nullptr;
    engine::GameObject* charactersPanel = nullptr;
    engine::GameObject* gachaPanel = nullptr;
    engine::GameObject* slotMachinePanel = nullptr;
    engine::GameObject* playModeSelectPanel = nullptr;

    // Where the audio front plugs in: a named music volume parameter, and the slot machine theme.
    static inline std::function<void(const std::string&, float)> setMusicParameter;
    static inline std::function<void()> startSlotMachineMusic;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenCharactersPanel();
    void OpenPlayModeSelectPanel();
    void OpenSlotMachinePanel();
    void OpenGachaPanel();
    void FadeScene(std::function<void()> OnStart, std::function<void()> OnComplete);

private:
    // Blocker to opaque, then the swap, then back to transparent, then `done`.
    void FadeSwap(std::function<void()> swap, std::function<void()> done = nullptr);
    static void SetActive(engine::GameObject* go, bool value);
    static void Music(const std::string& parameter, float value);
};
