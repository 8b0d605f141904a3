/*
 * Runs a round of the fruit-merging game: skins, merges, score, game over, pausing, scene changes,
 * the rewarded ad offer and the saved highscores. QueueMerge just stores a pair of fruits;
 * ResolveMerges, hooked in after the physics step, turns each pair into points and a bigger fruit.
 * GameOver stops time, freezes the fruits, records the score and opens the panel. Awake restores
 * the skin and Start fills the labels, so saved scores have to be loaded before Start to show
 * there. Pause, shop and game over share the engine's time scale as their stop switch.
 */
#include "game/arcade/fruit/SuikaGameManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/TransformTweens.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/Analytics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/arcade/fruit/ColliderInformer.h"
#include "game/arcade/fruit/FruitAnimation.h"
#include "game/arcade/fruit/FruitCombiner.h"
#include "game/arcade/fruit/FruitInfo.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/FruitTemplates.h"
#include "game/arcade/fruit/SuikaGameOverPanel.h"
#include "game/arcade/fruit/SuikaScreenshotController.h"
#include "game/arcade/fruit/SuikaSkinShop.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/Utils.h"
#include "game/core/ui/UiTweens.h"
#include "game/core/ui/ContentSprites.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

SuikaGameManager* SuikaGameManager::Instance = nullptr;

namespace {
engine::GameObject* MakeEffect(const char* name, float size, engine::Color color) {
    auto* go = engine::CreateGameObject(name);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = ContentSprites::Get("star");
    sprite->color = color;
    sprite->sortingOrder = 40;
    go->transform()->localScale = {size, size, 1};
    return go;
}

void PlayCue(const engine::EventReference SoundEvents::*cue) {
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->*cue);
}
}  // namespace

void SuikaGameManager::Awake() {
    Instance = this;
    // Asking for the world first makes sure that it exists and that its step hook is in place
    // before the merge hook is added.
    engine::PhysicsWorld::Get();
    // After the world's own hook, so merges are made once a step's contacts are in.
    if (engine::Runtime* rt = engine::Runtime::Instance()) mergeHook = rt->AddHook(engine::FramePhase::FixedUpdate, [this] { ResolveMerges(); });
    explosions = std::make_unique<ObjectPool>([] { return MakeEffect("FruitExplosion", 0.6f, {1, 1, 1, 0.9f}); });
    particles = std::make_unique<ObjectPool>([] { return MakeEffect("FruitParticles", 1.2f, {1, 0.9f, 0.5f, 0.8f}); });
    RestoreSkin();
}

void SuikaGameManager::OnDestroy() {
    // The hook's lambda holds this, so it must go when the manager does, or the next step would
    // call into a dead object.
    if (mergeHook)
        if (engine::Runtime* rt = engine::Runtime::Instance()) rt->RemoveHook(mergeHook);
    if (Instance == this) Instance = nullptr;
}

void SuikaGameManager::Start() {
    // A first scene of the run has no record at wake; grant the free pack now that it is in.
    if (!defaultPackGranted) GrantDefaultSkinPack();
    sharedFirstTime = engine::Settings::GetInt(SHARE_FIRST_TIME_KEY, 0) == 1;
    if (scoreText) scoreText->text = std::to_string(0);
    DrawFruitChart();
    if (AudioManager::Instance && SoundEvents::Instance) {
        AudioManager::Instance->InitializeSuikaMusic(SoundEvents::Instance->suikaTheme);
        AudioManager::Instance->SetSuikaMusicParameter("suika_music_volume", 1);
    }
    ShowHighscores();
    for (auto [holder, depth] : {std::pair{nextFruitHolder, 8.0f}, std::pair{scoreBubble, 10.0f}}) {
        if (!holder) continue;
        UiTweens::AnchoredY(holder, holder->anchoredPosition.y - depth, 2)->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    }
}

// ---- Skins ----

bool SuikaGameManager::GrantDefaultSkinPack() {
    DataPersistenceManager* save = DataPersistenceManager::instance;
    // With no save record yet the flag stays unset, so Start tries once more. A pack that is
    // already owned is not added twice.
    if (!save || !save->gameData) return false;
    defaultPackGranted = true;
    if (save->gameData->HasObtainedItem(DEFAULT_SKIN_ID)) return true;
    save->gameData->AddItemObtained(ObtainedItem(DEFAULT_SKIN_ID, ItemType::SuikaSkinPack));
    save->SaveToLocal();
    return true;
}

// An unknown stored ID leaves currentSelectedSkin as it was; ChangeSkin then does nothing if that
// is null, and otherwise saves its ID over the stored one.
void SuikaGameManager::RestoreSkin() {
    const std::string stored = engine::Settings::GetString(SKIN_KEY, DEFAULT_SKIN_ID);
    GrantDefaultSkinPack();
    if (AssetsManager* assets = AssetsManager::Instance) {
        auto it = std::find_if(assets->suikaSkinPacks.begin(), assets->suikaSkinPacks.end(), [&](const auto& p) { return p && p->skinPackID == stored; });
        if (it != assets->suikaSkinPacks.end()) currentSelectedSkin = *it;
    }
    ChangeSkin(currentSelectedSkin);
}

void SuikaGameManager::ChangeSkin(const std::shared_ptr<SuikaSkinPack>& skinPack) {
    if (!skinPack) return;
    currentSelectedSkin = skinPack;
    engine::Settings::SetString(SKIN_KEY, skinPack->skinPackID);
    FruitSelector* selector = FruitSelector::Instance;
    // The selector needs the new pack before the loop, because the fruits' sprites are fetched
    // through it.
    if (selector) selector->skinPack = skinPack;
    for (engine::GameObject* fruit : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG)) {
        auto* info = fruit->GetComponent<FruitInfo>();
        if (!info || !selector) continue;
        if (auto* sprite = fruit->GetComponent<engine::SpriteRenderer>()) sprite->sprite = selector->GetNormalSprite(info->fruitIndex);
        if (auto* animation = fruit->GetComponent<FruitAnimation>()) {
            auto* shape = fruit->GetComponent<engine::Collider2D>();
            // During play a trigger collider is what tells a held fruit from a dropped one.
            animation->Setup(info->fruitIndex, shape && shape->isTrigger(), false);
        }
    }
    DrawFruitChart();
    if (selector) selector->ShowNextFruit();
}

void SuikaGameManager::DrawFruitChart() {
    if (!fruitChart || !FruitSelector::Instance) return;
    for (int i = 0; i < fruitChart->childCount(); ++i) {
        engine::GameObject* child = fruitChart->GetChild(i);
        if (auto* image = child->GetComponent<engine::Image>()) image->sprite = FruitSelector::Instance->GetNormalSprite(i);
        // Chart entries grow with size: entry 0 is drawn at 0.8 and entry 10 at 1.1.
        const float scale = 0.8f + 0.03f * static_cast<float>(i);
        child->transform()->localScale = {scale, scale, 1};
    }
}

// ---- Score and merges ----

void SuikaGameManager::QueueMerge(FruitCombiner* acting, FruitCombiner* other) { pendingMerges.emplace_back(acting, other); }

void SuikaGameManager::ResolveMerges() {
    // Taking the whole list first keeps the loop valid if resolving a pair queues new ones; those
    // wait for the next step.
    auto merges = std::move(pendingMerges);
    pendingMerges.clear();
    for (auto& [a, b] : merges)
        if (a && b) Merge(*a, *b);
}

void SuikaGameManager::Merge(FruitCombiner& acting, FruitCombiner& other) {
    FruitInfo* info = acting.fruitInfo;
    if (!info) return;
    // The product is cut to a whole number: a multiplier of 1.5 on 3 points adds 4. The acting
    // fruit's points stand for the pair and are not added twice.
    currentScore += static_cast<int32_t>(scoreMultiplier * static_cast<float>(info->pointWhenDestroyed));
    if (scoreText) scoreText->text = std::to_string(currentScore);
    const engine::Vector3 a = acting.transform()->position();
    const engine::Vector3 b = other.transform()->position();
    const int index = info->fruitIndex;
    // Two of the largest size, index 10, make nothing, as 10 + 1 is not below 11. They still
    // score, pop and vanish.
    if (index + 1 < FruitTemplates::COUNT) {
        const engine::Vector3 mid = engine::Vector3::Lerp(a, b, 0.5f);
        engine::GameObject* made = FruitTemplates::MakePhysicsFruit(index + 1, gameObject, mid);
        made->GetComponent<ColliderInformer>()->wasCombinedIn = true;
        if (auto* animation = made->GetComponent<FruitAnimation>()) {
            animation->Setup(index + 1, false);
            animation->ShowCute(0.6f);
        }
        particles->ReturnAfter(particles->Get(mid), 1);
        PushNeighbours(made);
    }
    PlayCue(&SoundEvents::fruitPop);
    explosions->ReturnAfter(explosions->Get(a), 0.1f);
    explosions->ReturnAfter(explosions->Get(b), 0.1f);
    // Out of the world at once: the next step must not see them.
    for (engine::GameObject* gone : {acting.gameObject, other.gameObject}) {
        gone->SetActive(false);
        engine::Destroy(gone);
    }
}

// Nudges the fruits around a newly merged one. The search reaches 0.05 past its edge, so it finds
// those touching or nearly touching, while the force radius reaches 0.5 past it: for a radius of
// 0.23 that is 0.28 and 0.73.
void SuikaGameManager::PushNeighbours(engine::GameObject* made) {
    auto* shape = made->GetComponent<engine::CircleCollider2D>();
    if (!shape) return;
    const engine::Vector3 p = made->transform()->position();
    // The collider's offset is added so the push starts from the middle of the circle, not the
    // object's origin.
    const engine::Vector2 centre{p.x + shape->offset().x, p.y + shape->offset().y};
    const float radius = shape->worldRadius();
    auto* combiner = made->GetComponent<FruitCombiner>();
    const int mask = combiner ? combiner->fruitMask : 1 << FruitTemplates::FRUIT_LAYER;
    for (engine::Collider2D* c : engine::PhysicsWorld::Get().OverlapCircleAll(centre, radius + 0.05f, mask)) {
        // Leaves out the new fruit itself and triggers, such as a held fruit.
        if (c == shape || c->gameObject == made || c->isTrigger()) continue;
        if (engine::Rigidbody2D* rb = c->attachedRigidbody())
            Utils::AddExplosionForce(rb, 40, centre, radius + 0.5f, 0, engine::ForceMode2D::Force);
    }
}

// Keeps the list sorted from best to worst and cut to MAX_HIGHSCORES. Adding 40 to 50, 30 gives
// 50, 40, 30. An equal score is kept as its own entry after the older one, and a score too low for
// a full list drops off again.
void SuikaGameManager::InsertHighscore(std::vector<int>& list, int score) {
    list.push_back(score);
    std::stable_sort(list.begin(), list.end(), std::greater<>());
    if (list.size() > MAX_HIGHSCORES) list.resize(MAX_HIGHSCORES);
}

void SuikaGameManager::ShowHighscores() {
    for (std::size_t i = 0; i < highscoresText.size() && i < highscores.size(); ++i)
        if (highscoresText[i]) highscoresText[i]->text = std::to_string(highscores[i]);
}

// ---- Game over ----

void SuikaGameManager::GameOver() {
    // A second call would record the score and pay the jade again.
    if (gameOver) return;
    engine::Time::timeScale = 0;
    OnGameOver.Invoke();
    engine::Log::Info("Suika Game Over!");
    // The capture is asked for before the loop changes the fruits' faces and before the panel
    // opens.
    if (SuikaScreenshotController* camera = SuikaScreenshotController::Instance; camera && gameOverPanel)
        gameOverPanel->screenshotTexture = camera->Capture();
    for (engine::GameObject* fruit : engine::SceneManager::FindGameObjectsWithTag(FruitTemplates::FRUIT_TAG)) {
        // Three steps take a fruit out of play: its combiner is switched off, a kinematic body no
        // longer falls, and a trigger has no solid contact.
        if (auto* combiner = fruit->GetComponent<FruitCombiner>()) combiner->SetEnabled(false);
        if (auto* rb = fruit->GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        if (auto* shape = fruit->GetComponent<engine::Collider2D>()) shape->SetTrigger(true);
        auto* animation = fruit->GetComponent<FruitAnimation>();
        if (animation && fruit->GetComponent<engine::Rigidbody2D>()) animation->Freeze();
    }
    gameOver = true;
    InsertHighscore(highscores, currentScore);
    if (MoneyManager::Instance) MoneyManager::Instance->Add(CurrencyType::StellarJade, currentScore);
    if (gameOverPanel) gameOverPanel->Show();
    engine::Analytics::LogAppEvent("suika_score_achieved", 1.0f,
                                   engine::Analytics::Parameters{{"score achieved", std::to_string(currentScore)},
                                    {"highscore", std::to_string(HighScore())},
                                    {engine::Analytics::DESCRIPTION, "Player achieved a score in Suika minigame"},
                                    {"skin_used", currentSelectedSkin ? currentSelectedSkin->skinPackID : ""}});
}

// ---- Buttons ----

void SuikaGameManager::PauseGame() {
    if (pausePanel) {
        pausePanel->alpha = 1;
        pausePanel->interactable = pausePanel->blocksRaycasts = true;
    }
    engine::Time::timeScale = 0;
}

void SuikaGameManager::ResumeGame() {
    if (pausePanel) {
        pausePanel->alpha = 0;
        pausePanel->interactable = pausePanel->blocksRaycasts = false;
    }
    engine::Time::timeScale = 1;
}

void SuikaGameManager::LoadSceneByName(const std::string& name) {
    if (loadScene) loadScene(name);
    else engine::SceneManager::LoadScene(name);
}

void SuikaGameManager::RestartGame() {
    // Time scale belongs to the engine, not the scene, so it has to be put back before loading, or
    // the new scene would start with time stopped.
    engine::Time::timeScale = 1;
    LoadSceneByName("Suika");
}

void SuikaGameManager::ExitSuikaGame() {
    engine::Time::timeScale = 1;
    LoadSceneByName("Gacha");
}

void SuikaGameManager::OpenShop() {
    engine::Analytics::LogAppEvent("suika_fruit_shop_open");
    engine::Time::timeScale = 0;
    if (shopPanel) shopPanel->Open();
}

void SuikaGameManager::CloseShop() {
    engine::Time::timeScale = 1;
    if (shopPanel) shopPanel->Close();
}

void SuikaGameManager::WatchAdsForDoubleJade() {
    if (watchedAds) return;  // one double a run; a press while its ad is up does nothing
    // Taken at the press and given back by AdCouldNotBeShown; a normal close leaves it set, so the
    // offer stays used.
    watchedAds = true;
    adFailedToShow = false;
    // No ad to show: nothing would ever answer, so this is a failed show at once.
    if (!AdAvailable() || !showRewardedAd) {
        AdCouldNotBeShown();
        return;
    }
    // Set before the call, since a failure may be reported from inside it and OnAdFailedToShow
    // ignores reports while no ad is up.
    adOnScreen = true;
    showRewardedAd(adUnitName);
}

void SuikaGameManager::OnAdClosed() { adOnScreen = false; }

void SuikaGameManager::OnAdFailedToShow() {
    // A report that comes after the ad closed, or after a failure already handled, is dropped.
    if (adOnScreen) AdCouldNotBeShown();
}

void SuikaGameManager::AdCouldNotBeShown() {
    engine::Log::Warning("The fruit-merge game's rewarded ad could not be shown");
    // Nothing was paid: the offer comes back with the next ad.
    watchedAds = false;
    adOnScreen = false;
    adFailedToShow = true;
    // Asks for a new ad only when none is ready, so one already loaded is kept.
    if (!AdAvailable() && loadAd) loadAd(adUnitName);
}

// ---- Save record ----

void SuikaGameManager::LoadData(const GameData& data) {
    // This is a copy, so scores added during the round reach the record through SaveData.
    highscores = data.suikaHighscores;
    dataLoaded = true;
}

void SuikaGameManager::SaveData(GameData& data) {
    // A save at wake comes before the record is handed in: an empty list must not replace the saved one.
    if (dataLoaded) data.suikaHighscores = highscores;
}
