/*
 * Pays a jade reward once per cooldown and shows the time left on its button. The last claim is
 * kept in the settings as local time text under this button's own key. CanGetFreeRoll parses it
 * and is the one gate: Update asks it for the button's look, the icon routine for the bounce and a
 * click for the payment. A claim pays and saves, then stores the new time, and only then shows the
 * popup and plays the sound.
 */
#include "game/arcade/fruit/DailyRewardButton.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/anim/TransformTweens.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/UiTweens.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Shared by writing and reading. After a change here, times stored in the old form may fail to
// parse, and CanGetFreeRoll treats those as claimable.
constexpr const char* CLAIM_FORMAT = "%Y-%m-%d %H:%M:%S";
}

std::string DailyRewardButton::FormatClaimTime(Clock::time_point at) {
    const std::time_t t = Clock::to_time_t(at);
    std::tm local{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order; both fill the caller's own
    // struct instead of the shared one std::localtime returns.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    std::ostringstream out;
    // The classic locale, set for reading as well, keeps the stored text independent of the global
    // locale.
    out.imbue(std::locale::classic());
    out << std::put_time(&local, CLAIM_FORMAT);
    return out.str();
}

std::optional<DailyRewardButton::Clock::time_point> DailyRewardButton::ParseClaimTime(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::tm local{};
    in >> std::get_time(&local, CLAIM_FORMAT);
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    // Trailing blanks pass, but other text after the time makes the whole string unreadable. Only
    // the end is tested, because skipping blanks at an end already reached can itself set the fail
    // flag.
    if (!in.eof()) return std::nullopt;
    // Lets mktime work out daylight saving for that date; the zero left by the initialiser would
    // mean standard time and shift a summer claim by an hour.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return Clock::from_time_t(t);
}

std::string DailyRewardButton::FormatRemaining(Clock::duration remaining) {
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    // Hours do not wrap here. 39,900 seconds read "11:05:00", 307 read "05m 07s" and 40 read
    // "40s".
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    char buffer[48];
    if (hours == 0 && minutes != 0) std::snprintf(buffer, sizeof buffer, "%02lldm %02llds", minutes, seconds);
    else if (hours != 0 || minutes != 0) std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    else std::snprintf(buffer, sizeof buffer, "%02llds", seconds);
    return buffer;
}

void DailyRewardButton::Awake() {
    // A group that was already assigned is kept. The lookup may find none, so Update checks for
    // null.
    if (icon && !iconCanvasGroup) iconCanvasGroup = icon->gameObject->GetComponent<engine::CanvasGroup>();
}

void DailyRewardButton::Start() {
    // Loaded before the icon routine starts, since an empty string counts as claimable and would
    // bounce the icon.
    lastDailyFreeRollTimeString = engine::Settings::GetString(uniquePlayerPrefsString, "");
    if (earnRewardButton) earnRewardButton->onClick.AddListener([this] { ConfirmButtonClicked(); });
    StartCoroutine(IconRoutine());
}

// Also rewrites the cooldown label: cleared when the reward is due, otherwise set to the time
// left.
bool DailyRewardButton::CanGetFreeRoll() {
    auto claimable = [this] {
        if (cooldownText) cooldownText->text.clear();
        return true;
    };
    if (lastDailyFreeRollTimeString.empty()) return claimable();
    const auto last = ParseClaimTime(lastDailyFreeRollTimeString);
    // A text nobody can read must not lock the reward away for good.
    if (!last) return claimable();
    lastDailyFreeRollTime = *last;
    const auto elapsed = now() - lastDailyFreeRollTime;
    // Goes through a floating-point count of hours, so a value of 0.5 would give 30 minutes.
    const auto cooldown = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<3600>>(FREE_ROLLs_COOLDOWN_HOURS));
    timeRemaining = cooldown - elapsed;
    if (elapsed >= cooldown) return claimable();
    remainingTimeString = FormatRemaining(timeRemaining);
    if (cooldownText) cooldownText->text = remainingTimeString;
    return false;
}

void DailyRewardButton::Update() {
    const bool claimable = CanGetFreeRoll();
    if (earnRewardButton) earnRewardButton->interactable = claimable;
    if (iconCanvasGroup) iconCanvasGroup->alpha = claimable ? 1.0f : 0.6f;
}

engine::Routine DailyRewardButton::IconRoutine() {
    while (true) {
        if (CanGetFreeRoll()) {
            BounceRewardIcon();
            co_await engine::WaitForSeconds(1.5f);
        }
        // Outside the condition on purpose: while the reward is not due this is the only
        // suspension, and without it the loop would never hand control back.
        co_await engine::NextFrame();
    }
}

void DailyRewardButton::BounceRewardIcon() {
    if (!icon) return;
    engine::Transform* t = icon->transform();
    engine::TransformTweens::ShakeRotation(t, 1, {0, 0, 10}, 10, 90, true);
    // Scale and lift are separate sequences so that they run side by side. Each lasts 0.3 seconds
    // and ends at its rest value, 1 and 0, well before the next bounce 1.5 seconds later.
    auto scale = engine::Tweens::NewSequence();
    scale->SetTarget(icon->gameObject);
    scale->Append(engine::TransformTweens::Scale(t, 1.15f, 0.2f));
    scale->Append(engine::TransformTweens::Scale(t, 1.0f, 0.1f));
    auto* rt = engine::RectTransform::Of(icon->gameObject);
    auto lift = engine::Tweens::NewSequence();
    lift->SetTarget(icon->gameObject);
    lift->Append(UiTweens::AnchoredY(rt, 4, 0.2f));
    lift->Append(UiTweens::AnchoredY(rt, 0, 0.1f));
}

void DailyRewardButton::ConfirmButtonClicked() {
    // The button's state dates from the last Update, so the gate is asked again before paying.
    if (!CanGetFreeRoll()) return;
    if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, stellarJadeRewardAmount);
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
    // Until the new time is stored the gate still answers yes; afterwards a second click pays
    // nothing.
    ResetFreeRollsCooldown();
    ShowPopup();
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->purchaseComplete);
    engine::Analytics::LogAppEvent("suika_daily_reward_earned", 1.0f);
}

void DailyRewardButton::ResetFreeRollsCooldown() {
    lastDailyFreeRollTimeString = FormatClaimTime(now());
    engine::Settings::SetString(uniquePlayerPrefsString, lastDailyFreeRollTimeString);
}

void DailyRewardButton::ShowPopup() {
    if (!popupText) return;
    engine::Text* popup = popupText;
    popup->text = "+" + std::to_string(stellarJadeRewardAmount) + " <size=18><sprite name=stellar-jade>";
    popup->gameObject->SetActive(true);
    popup->color.a = 1;
    auto* rt = engine::RectTransform::Of(popup->gameObject);
    rt->anchoredPosition = {0, 0};
    // Ends the fade of an earlier popup, which would keep pulling the alpha down. It has to come
    // before the new fade, which has the same target and would be killed too.
    engine::Tweens::Kill(popup->gameObject);
    engine::Tweens::To<float>([popup] { return popup->color.a; }, [popup](float a) { popup->color.a = a; }, 0, 1.5f, popup->gameObject)
        ->SetEase(engine::Ease::InExpo);
    // The slide takes 2 seconds and the fade 1.5, so the text is already invisible when its object
    // is switched off.
    UiTweens::AnchoredY(rt, -30, 2)->OnComplete([popup] { popup->gameObject->SetActive(false); });
}
