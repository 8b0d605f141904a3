#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Pays a fixed amount of Stellar Jade once every 12 hours, counting from the last claim.
class DailyRewardButton : public engine::Component {
public:
    using Clock = std::chrono::system_clock;
    static constexpr double FREE_ROLLs_COOLDOWN_HOURS = 12.0;

    engine::Button* earnRewardButton = nullptr;
    engine::Text* cooldownText = nullptr;
    engine::Text* popupText = nullptr;
    engine::Image* icon = nullptr;
    engine::CanvasGroup* iconCanvasGroup = nullptr;
    int32_t stellarJadeRewardAmount = 800;
    std::string uniquePlayerPrefsString = "SuikaDailyRewardLastClaim";
    std::string lastDailyFreeRollTimeString;
    Clock::time_point lastDailyFreeRollTime{};
    Clock::duration timeRemaining{};
    std::string remainingTimeString;

    // The device's clock; tests set their own.
    static inline std::function<Clock::time_point()> now = [] { return Clock::now(); };

    bool CanGetFreeRoll();
    void ConfirmButtonClicked();
    void ResetFreeRollsCooldown();
    void ShowPopup();
    void BounceRewardIcon();

    // The stored text of a claim time, local time in one fixed format whatever the device's region.
    static std::string FormatClaimTime(Clock::time_point at);
    static std::optional<Clock::time_point> ParseClaimTime(const std::string& text);
    static std::string FormatRemaining(Clock::duration remaining);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine IconRoutine();
};
