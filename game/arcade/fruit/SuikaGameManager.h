#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arcade/ObjectPool.h"
#include "game/catalogue/SuikaSkinPack.h"
#include "game/core/IDataPersistence.h"

class FruitCombiner;
class SuikaGameOverPanel;
class SuikaSkinShop;

// The fruit-merge game: score, merges, game over and payout, the five best scores, skins, pause,
// the shop and the way back to the main scene.
class SuikaGameManager : public engine::Component, public IDataPersistence {
public:
    static SuikaGameManager* Instance;
    static constexpr const char* SHARE_FIRST_TIME_KEY = "SuikaShareFirstTime";
    static constexpr const char* SKIN_KEY = "CurrentSuikaSkinPack";
    static constexpr const char* DEFAULT_SKIN_ID = "suika_skinpack_default";
    static constexpr std::size_t MAX_HIGHSCORES = 5;

    int32_t currentScore = 0;
    float timeUntilLose = 2;
    float scoreMultiplier = 3;
    bool gameOver = false;
    std::shared_ptr<SuikaSkinPack> currentSelectedSkin;
    // Best first, at most five; what the save record's list becomes at the next save.
    std::vector<int> highscores;
    bool watchedAds = false;
    // From the show until the ad closed or could not be shown.
    bool adOnScreen = false;
    // The last double-jade ad could not be shown; the results panel says so until the next press.
    bool adFailedToShow = false;
    std::string adUnitName = "reward_watch_for_double_jades";
    bool sharedFirstTime = false;
    static inline engine::Event<> OnGameOver;

    engine::GameObject* fruitChart = nullptr;
    engine::Text* scoreText = nullptr;
    std::vector<engine::Text*> highscoresText;
    engine::RectTransform* nextFruitHolder = nullptr;
    engine::RectTransform* scoreBubble = nullptr;
    SuikaGameOverPanel* gameOverPanel = nullptr;
    engine::CanvasGroup* pausePanel = nullptr;
    SuikaSkinShop* shopPanel = nullptr;

    // The rewarded-ad service, until the ad layer is in; without it no ad is ever available.
    static inline std::function<bool(const std::string&)> isAdAvailable;
    static inline std::function<void(const std::string&)> loadAd;
    static inline std::function<void(const std::string&)> showRewardedAd;
    // How the scene's buttons change scenes; a direct load when unset.
    std::function<void(const std::string&)> loadScene;

    int HighScore() const { return highscores.empty() ? 0 : highscores.front(); }
    bool AdAvailable() const { return isAdAvailable && isAdAvailable(adUnitName); }

    void PauseGame();
    void ResumeGame();
    void RestartGame();
    void ExitSuikaGame();
    void OpenShop();
    void CloseShop();
    void WatchAdsForDoubleJade();
    // From the ad manager, while this scene is up.
    void OnAdClosed();
    void OnAdFailedToShow();
    void ChangeSkin(const std::shared_ptr<SuikaSkinPack>& skinPack);
    void GameOver();

    // A contact claimed two fruits; the merge is made after the physics step.
    void QueueMerge(FruitCombiner* acting, FruitCombiner* other);
    void ResolveMerges();
    // Appends, sorts from high to low, keeps the first five.
    static void InsertHighscore(std::vector<int>& list, int score);
    void DrawFruitChart();

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RestoreSkin();
    bool GrantDefaultSkinPack();
    void Merge(FruitCombiner& acting, FruitCombiner& other);
    void PushNeighbours(engine::GameObject* made);
    void ShowHighscores();
    void LoadSceneByName(const std::string& name);
    void AdCouldNotBeShown();

    std::vector<std::pair<engine::Handle<FruitCombiner>, engine::Handle<FruitCombiner>>> pendingMerges;
    std::unique_ptr<ObjectPool> explosions;
    std::unique_ptr<ObjectPool> particles;
    int mergeHook = 0;
    bool dataLoaded = false;
    bool defaultPackGranted = false;
};
