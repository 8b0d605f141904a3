/*
 * Builds the scene in which the credit tests run and gives them helpers to start it and look at
 * the result. SetUp starts the fake, fills the catalogue and registers the scene builder, but
 * objects come into being only when Start loads the scene. Until then manager is null, and the
 * helpers that go through singletons have nothing to read. A test therefore sets balances, rates
 * and signedIn first, then calls Start and usually StartUpDone.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/shop/CreditManager.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "tests/auth/AuthTestBed.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/game/core/TestCatalogue.h"

namespace credittest {
inline constexpr const char* BODY = "order.body";
inline constexpr const char* SHOES = "order.shoes";
inline constexpr const char* HEAD = "order.head";
}  // namespace credittest

// The manager in a scene of its own, with the credit fake, a save record, a catalogue of three custom
// costume pieces, the reward panel, the popup and the busy overlay; the test says whether the player is
// signed in.
class CreditTestBed : public AuthTestBed {
protected:
    void SetUp() override {
        AuthTestBed::SetUp();
        ASSERT_TRUE(credit.Start());
        for (auto [id, type] : {std::pair{credittest::BODY, ClotheType::Body}, {credittest::SHOES, ClotheType::Shoes}, {credittest::HEAD, ClotheType::Head}}) {
            auto piece = catalogue.AddPiece(id);
            piece->type = type;
            catalogue.assets.orderClothings.push_back(piece);
        }
        // The only price set here. With the 500 coins of a new user it allows one purchase, which
        // leaves 200.
        credit.SetPrice(credittest::HEAD, 300);
        purchased = AssetsManager::OnClothePurchased.Subscribe([this] { ++announced; });
        // With the registry emptied first, this scene gets index 0, the one Start loads.
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Credit", [this](engine::Scene& scene) { Build(scene); });
    }
    // The subscription captures this bed, so it ends first. The scene is unloaded before the base
    // cleans up, because the manager in it points at the bed's http client.
    void TearDown() override {
        AssetsManager::OnClothePurchased.Unsubscribe(purchased);
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        AuthTestBed::TearDown();
    }
    // Scene builders of a test add their own objects here.
    virtual void BuildMore(engine::Scene&) {}
    void Build(engine::Scene& scene) {
        scene.CreateGameObject("DataPersistenceManager")->AddComponent<supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager>();
        scene.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
        scene.CreateGameObject("IAPLoadingOverlay")->AddComponent<IAPLoadingOverlay>();
        engine::GameObject* popupObject = scene.CreateGameObject("UIPopup");
        auto* popup = popupObject->AddComponent<UIPopup>();
        popup->confirmText = popupObject->CreateChild("Text")->AddComponent<engine::Text>();
        popup->comfirmPanel = popupObject->CreateChild("Panel");
        engine::GameObject* previewObject = scene.CreateGameObject("Preview");
        auto* preview = previewObject->AddComponent<ShopProductPreviewPanel>();
        preview->previewPanel = previewObject->CreateChild("PreviewPanel");
        preview->previewPanel->SetActive(false);
        preview->previewText = previewObject->CreateChild("Text")->AddComponent<engine::Text>();
        preview->productsPreviewHolder = previewObject->CreateChild("Holder");
        // Counts the tiles asked for and creates none, so the preview panel has to cope with a
        // null tile.
        preview->rewardPreviewPrefab = [this](engine::GameObject*) -> CostumeUI* {
            ++rewardTiles;
            return nullptr;
        };
        manager = scene.CreateGameObject("CreditManager")->AddComponent<CreditManager>();
        manager->serverUrl = credit.BaseUrl();
        manager->httpClient = &http;
        // Both lambdas read signedIn when they are called, so a test can sign the player in or out
        // while the scene is running.
        manager->signedInSource = [this] { return signedIn; };
        manager->accessTokenSource = [this] { return signedIn ? std::optional<std::string>("token-1") : std::nullopt; };
        BuildMore(scene);
    }
    // Loads the scene with a fresh record; the catalogue has loaded unless told otherwise.
    void Start(bool loaded = true) {
        catalogue.assets.allAssetsLoaded = loaded;
        engine::SceneManager::LoadSceneNow(0);
        // Starts with the popup hidden, so one seen later comes from what the test did.
        UIPopup::Instance->Hide();
        Frames(1);
    }
    // Past the start-up wait, until the start-up requests have been answered.
    void StartUpDone() {
        // Signed in, start-up sends three requests (rate, items, balance); signed out, only the
        // rate. The client must be idle too, since a request is recorded before its answer has
        // been handled.
        ASSERT_TRUE(TickUntil([this] { return Paths().size() >= (signedIn ? 3u : 1u) && http.ActiveCount() == 0; }));
        Frames(2);
    }
    // The paths in the order of the fake's request list, so tests can compare sequences as well as
    // counts.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : credit.Requests()) out.push_back(r.path);
        return out;
    }
    static GameData& Record() { return *supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance->gameData; }
    static bool PanelShown() { return ShopProductPreviewPanel::Instance->previewPanel->activeSelf(); }
    static bool PopupShown(const std::string& text) {
        return UIPopup::Instance->IsShown() && UIPopup::Instance->confirmText->text == text;
    }

    // Knows the one token that the manager's token source gives when signed in; any other has no
    // user.
    fakes::FakeCreditService credit{[](const std::string& t) { return t == "token-1" ? std::optional<std::string>("user-1") : std::nullopt; }};
    TestCatalogue catalogue;
    CreditManager* manager = nullptr;
    bool signedIn = true;
    int announced = 0;
    int rewardTiles = 0;
    // The handle of the subscription, needed to end it; the count of purchases announced is in
    // announced.
    int purchased = 0;
};

