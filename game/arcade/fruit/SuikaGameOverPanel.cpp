/*
 * Shows the result of a round and pays the one-time share bonus. The score figures come from
 * SuikaGameManager::Instance and are written once in Show, while Update refreshes the jade
 * balance, the ad offer and the share icon every frame. screenshotTexture has to be filled before
 * Show, which turns it into the picture; Share hands the same texture on.
 */
#include "game/arcade/fruit/SuikaGameOverPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/os/Analytics.h"
#include "engine/render/Sprite.h"
#include "game/arcade/ResultsPanelFade.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

void SuikaGameOverPanel::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    ResultsPanelFade::Hide(canvasGroup);
}

void SuikaGameOverPanel::Start() {
    SuikaGameManager* manager = SuikaGameManager::Instance;
    // Requested at Start rather than in Show, which leaves the ad the length of the round to load.
    if (manager && !manager->AdAvailable() && SuikaGameManager::loadAd) SuikaGameManager::loadAd(manager->adUnitName);
}

void SuikaGameOverPanel::Update() {
    if (currentStellarJade && MoneyManager::Instance) currentStellarJade->text = std::to_string(MoneyManager::Instance->stellarJade.amount);
    SuikaGameManager* manager = SuikaGameManager::Instance;
    if (!manager) return;
    // The button and the failure notice both hang on this value, so Update never turns both on: a
    // failed ad followed by a newly available one shows just the button.
    const bool offer = manager->AdAvailable() && !manager->watchedAds;
    if (adsButton) adsButton->SetActive(offer);
    if (adFailedNotice) adFailedNotice->SetActive(manager->adFailedToShow && !offer);
    if (firstTimeShareBonusIcon) firstTimeShareBonusIcon->SetActive(!manager->sharedFirstTime);
}

void SuikaGameOverPanel::Show() {
    SuikaGameManager* manager = SuikaGameManager::Instance;
    const int score = manager ? manager->currentScore : 0;
    if (firstTimeShareBonusIcon)
        if (auto* label = firstTimeShareBonusIcon->GetComponentInChildren<engine::Text>(true))
            label->text = std::to_string(firstTimeShareBonusStellarJade) + " <sprite name=stellar-jade>";
    if (currentScore) currentScore->text = "Score   " + std::to_string(score);
    if (bestScore) bestScore->text = "Best score   " + std::to_string(manager ? manager->HighScore() : 0);
    // One jade is shown per point: a score of 900 reads "+900".
    if (bonusStellarJade) bonusStellarJade->text = "+" + std::to_string(score) + "<sprite name=stellar-jade>";
    // With an empty capture the image keeps the sprite it had.
    if (screenshotImage && !screenshotTexture.empty())
        if (auto texture = screenshotTexture.ToTexture()) screenshotImage->sprite = engine::Sprite::FromTexture(texture, "suika-screenshot");
    ResultsPanelFade::FadeIn(canvasGroup);
}

void SuikaGameOverPanel::Share() {
    engine::Analytics::LogAppEvent("sharing");
    if (shareSheet) shareSheet(screenshotTexture, SHARE_TEXT);
    else engine::Log::Warning("No share sheet on this platform; nothing was shared");
    SuikaGameManager* manager = SuikaGameManager::Instance;
    if (!manager || manager->sharedFirstTime) return;
    // Set before paying, so a second press returns above and adds nothing.
    manager->sharedFirstTime = true;
    if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, firstTimeShareBonusStellarJade);
    // The bonus goes to the file at once, just before its flag: a crash must not lose it or pay it again.
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
    engine::Settings::SetInt(SuikaGameManager::SHARE_FIRST_TIME_KEY, 1);
}

// Holds only until the next Update, which sets the button again from the offer.
void SuikaGameOverPanel::HideAdsButton() {
    if (adsButton) adsButton->SetActive(false);
}
