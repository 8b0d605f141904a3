#include "game/ads/AdmobManagerZippyTwirler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
void Pay(CurrencyType currency, int amount) {
    // Saving right after adding keeps the payout from existing only in memory. Either manager may
    // be absent and is then skipped.
    if (MoneyManager::Instance) MoneyManager::Instance->Add(currency, amount);
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
}

std::string ActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name : std::string();
}
}  // namespace

void AdmobManagerZippyTwirler::Start() {
    AdMobManager::Start();
    // A maze ad closed before it paid ends the run there.
    OnAdClosedEvent.Subscribe([] {
        if (ActiveSceneName() == "Pacman" && PacmanGameManager::Instance) PacmanGameManager::Instance->OnAdClosed(false);
    });
    // A maze ad that could not be shown gives the player the death screen or the result panel back.
    OnAdFailedToShowEvent.Subscribe([] {
        if (ActiveSceneName() == "Pacman" && PacmanGameManager::Instance) PacmanGameManager::Instance->OnAdFailedToShow();
    });
    // The fruit-merge game's double-jade offer comes back when its ad could not be shown.
    OnAdClosedEvent.Subscribe([] {
        if (ActiveSceneName() == "Suika" && SuikaGameManager::Instance) SuikaGameManager::Instance->OnAdClosed();
    });
    OnAdFailedToShowEvent.Subscribe([] {
        if (ActiveSceneName() == "Suika" && SuikaGameManager::Instance) SuikaGameManager::Instance->OnAdFailedToShow();
    });
}

void AdmobManagerZippyTwirler::EarnAdReward(const QuillFramework::GoogleAdmob::AdMobUnit& unit) {
    const std::string& name = unit.adUnitName;
    if (name == ROLLS_UNIT) {
        Pay(CurrencyType::StellarJade, ROLLS_JADE);
    } else if (name == DOUBLE_JADES_UNIT) {
        const std::string scene = ActiveSceneName();
        if (scene == "Suika") {
            // The run's score, already paid once, is paid again.
            if (!SuikaGameManager::Instance) return;
            engine::Log::Info("EarnAdReward: earned double jade");
            // A run that stands at 1200 points brings 1200 more jade.
            Pay(CurrencyType::StellarJade, SuikaGameManager::Instance->currentScore);
        } else if (scene == "Pacman") {
            // The maze game pays the double or respawns, and clears its ad flag.
            if (PacmanGameManager::Instance) PacmanGameManager::Instance->OnAdRewardEarned();
        }
    } else if (name == TICKET_UNIT) {
        Pay(CurrencyType::MiniGameTicket, TICKETS);
    }
}
