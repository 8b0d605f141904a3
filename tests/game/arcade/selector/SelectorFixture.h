/*
 * Builds a small main scene with the services the selector needs and steps it in fixed frames.
 * SetUp registers empty scenes and creates the services; a test then calls BuildSelector, presses
 * buttons and calls Tick to let the results arrive. The log and event recorders are members, so
 * they cover the whole test, including the build.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Text.h"
#include "game/arcade/selector/MinigameSelector.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "game/core/AssetsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/UIPopup.h"
#include "game/scenes/PlayModeScreens.h"
#include "game/core/SceneLoader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

// The main scene's play-mode panel as its builder makes it, with the services it calls: the balances,
// the popup, a scene loader without a cover (it loads at once) and a catalogue that has loaded.
class SelectorFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60;

    void SetUp() override {
        // Clears queued main-thread work and registered scenes first, so nothing from an earlier
        // test runs in this one.
        engine::MainThread::Clear();
        engine::SceneManager::ClearRegistry();
        // The builders are empty: tests look only at the name of the active scene.
        for (const char* name : {"Gacha", "Suika", "Pacman", "Balatro"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
        // Index 0 is Gacha, the first name registered above, and everything created below goes
        // into it.
        engine::SceneManager::LoadSceneNow(0);
        money = engine::CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
        engine::GameObject* popupObject = engine::CreateGameObject("UIPopup");
        popupText = popupObject->CreateChild("Text")->AddComponent<engine::Text>();
        popup = popupObject->AddComponent<UIPopup>();
        popup->confirmText = popupText;
        popup->comfirmPanel = popupObject->CreateChild("Panel");
        // Starts hidden, so a popup seen later was raised by the test's own action.
        popup->Hide();
        engine::CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
        catalogue.MakeInstance();
        catalogue.allAssetsLoaded = true;
    }
    // The registry is static and would otherwise carry these scenes into the next test.
    void TearDown() override { engine::SceneManager::ClearRegistry(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(DT);
    }
    MinigameSelector* BuildSelector() {
        converterPanel = engine::CreateGameObject("ConverterStandIn");
        // Only fills the panel builder's parameter and stays inactive.
        converterPanel->SetActive(false);
        MinigameSelector* selector = PlayModeScreens::BuildPlayModePanel(*engine::SceneManager::GetActiveScene(), converterPanel);
        Tick();  // the selector attaches its buttons once the catalogue is in
        return selector;
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name; }

    // Declared first and therefore destroyed last, after the runtime and the services below have
    // gone.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    engine::Analytics::Recorder events;
    engine::Runtime runtime;
    AssetsManager catalogue;
    MoneyManager* money = nullptr;
    UIPopup* popup = nullptr;
    engine::Text* popupText = nullptr;
    engine::GameObject* converterPanel = nullptr;
};
