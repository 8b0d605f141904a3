/*
 * Assembles the main scene in dependency order and connects its parts. The managers come first,
 * then the warp engine with its values, then the warp pages, whose canvas is passed on to the
 * loading overlay, the panel switcher, the account panels, the shop and the free pulls. Later
 * builders take what earlier ones return, so the calls in Build cannot be reordered freely. Links
 * that must outlive a call are listeners or static hooks, and the audio hooks test their instances
 * each time they run.
 */
#include "game/scenes/GachaScene.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/account/AccountScreens.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/FontLoader.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/StarRailPassConverter.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/TermsOfServicePanel.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIPopup.h"
#include "game/warp/collection/CharacterPanelBuilder.h"
#include "game/scenes/CoinScreens.h"
#include "game/core/FacebookManager.h"
#include "game/scenes/FreePullsScreens.h"
#include "game/scenes/GameScenes.h"
#include "game/core/ui/HideWithTarget.h"
#include "game/warp/ui/LoadingScene.h"
#include "game/scenes/NpcChatScreen.h"
#include "game/scenes/PlayModeScreens.h"
#include "game/scenes/ProfileScreens.h"
#include "game/core/SceneLoader.h"
#include "game/scenes/ShopScreens.h"
#include "game/scenes/SlotMachineScreens.h"
#include "game/scenes/TailorScreens.h"
#include "game/shop/ShopHandler.h"
#include "game/core/ui/UiBuilder.h"
#include "game/scenes/WarpScreens.h"
#include "game/account/ZippyTwirlerDeepLinkManager.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerButton.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/BannerListView.h"
#include "game/core/ui/ContentSprites.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "game/warp/ui/GachaFiveStarIndicator.h"
#include "game/warp/ui/GachaHistoryPanel.h"
#include "game/warp/ui/GachaRewardUI.h"
#include "game/warp/ui/PassConverterView.h"
#include "game/warp/ui/RewardCard.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// ---- Long-lived managers: each on a root object, so a second copy can remove itself whole ----

void BuildManagers(engine::Scene& scene) {
    // The file name is set here, at creation, so the manager has it before anything in this
    // function's later steps is built.
    scene.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_FILE_NAME;
    scene.CreateGameObject("AssetsManager")->AddComponent<AssetsManager>();
    scene.CreateGameObject("SoundEvents")->AddComponent<SoundEvents>();
    scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    scene.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
    scene.CreateGameObject("FacebookManager")->AddComponent<FacebookManager>();
    // Gives the loader a font to fall back on, held by shared pointer so that other holders can
    // keep it alive.
    scene.CreateGameObject("FontLoader")->AddComponent<FontLoader>()->defaultFont =
        std::make_shared<FontAsset>(FontAsset{"DejaVuSans", "fonts/DejaVuSans.ttf", {}});
    AccountScreens::BuildServices(scene);
    scene.CreateGameObject("DeepLinkManager")->AddComponent<ZippyTwirlerDeepLinkManager>();

    GameObject* loader = UiBuilder::Canvas(scene, "SceneLoader", 100);
    engine::Image* cover = UiBuilder::FillPanel(loader, "BlackCover", Color(0, 0, 0, 0));
    // The cover is transparent but fills the screen on the highest canvas number used here, 100,
    // so it must let the pointer through.
    cover->raycastTarget = false;
    loader->AddComponent<SceneLoader>();

    UiBuilder::Popup(scene);

    GameObject* busy = UiBuilder::Canvas(scene, "IAPLoadingOverlay", 70);
    // Unlike the loader's cover, this dim keeps taking the pointer, so presses do not reach the
    // screens below while the overlay shows.
    UiBuilder::FillPanel(busy, "Dim", Color(0, 0, 0, 0.55f));
    UiBuilder::Centered(busy, "Spinner", {0, 0}, {64, 64})->AddComponent<engine::Image>()->sprite = ContentSprites::Get("star");
    busy->AddComponent<IAPLoadingOverlay>();
}

// ---- Loading overlay and intro ----

LoadingScene* BuildLoading(engine::Scene& scene, engine::Camera* camera, GameObject* bannerCanvas) {
    // The overlay has two halves: drawn objects under this world root and widgets on a separate
    // canvas. The component sits on the root and reaches the canvas through the pointers set
    // below.
    GameObject* world = scene.CreateGameObject("LoadingScene");
    // The drawn scene: a night sky over the station, a drifting cloud and the gate the intro opens.
    auto* sky = world->CreateChild("Sky")->AddComponent<engine::SpriteRenderer>();
    sky->sprite = ContentSprites::World("loading/sky", 30);
    // The sky is drawn at -10, the cloud at -5 and the door at the default order, so each lies in
    // front of the one before.
    sky->sortingOrder = -10;
    sky->transform()->localPosition = {0, 1.3f, 0};  // the platform under the gate's foot
    GameObject* cloud = world->CreateChild("Cloud");
    cloud->transform()->localPosition = {-2.5f, 3, 0};
    auto* cloudSprite = cloud->AddComponent<engine::SpriteRenderer>();
    cloudSprite->sprite = ContentSprites::World("loading/cloud", 60);
    cloudSprite->sortingOrder = -5;
    GameObject* door = world->CreateChild("Door");
    auto* doorSprite = door->AddComponent<engine::SpriteRenderer>();
    doorSprite->sprite = ContentSprites::World("loading/door", 80);
    auto* overlay = world->AddComponent<LoadingScene>();

    GameObject* canvas = UiBuilder::Canvas(scene, "LoadingCanvas", 40);
    overlay->loadingPanel = canvas;
    overlay->GameNameTMP = UiBuilder::Label(canvas, "GameName", {20, 760, 500, 120}, "Zippy Twirler", 56, TextAnchor::MiddleCenter);
    engine::Image* track = UiBuilder::Panel(canvas, "ProgressBack", {70, 120, 400, 22}, Color(0, 0, 0, 0.5f));
    // The bar has the same area as its dark track and is added after it, so it covers the track as
    // far as it is filled.
    engine::Image* bar = UiBuilder::Panel(canvas, "ProgressBar", {70, 120, 400, 22}, Color(0.95f, 0.8f, 0.4f, 1));
    // Filled draws just the share given by fillAmount: at 0.25, a quarter of the 400 width, or
    // 100. The widget itself is not resized.
    bar->type = engine::Image::Type::Filled;
    bar->fillAmount = 0;
    overlay->progressBar = bar;
    overlay->loadingProgressText = UiBuilder::Label(canvas, "Progress", {70, 150, 400, 36}, "0.00%", 24);
    // The track and the percentage are tied to the bar's object, so they need no hiding of their
    // own when the bar goes away.
    for (GameObject* part : {track->gameObject, overlay->loadingProgressText->gameObject}) part->AddComponent<HideWithTarget>()->target = bar->gameObject;
    overlay->loadingText = UiBuilder::Label(canvas, "LoadingText", {20, 70, 500, 40}, "", 22);
    engine::Image* failureBox = UiBuilder::Panel(canvas, "LoadFailure", {20, 200, 500, 240}, Color(0, 0, 0, 0.75f));
    // The overlay holds only this label, which lies inside a hidden box. The text cannot be seen
    // until the box, its parent, is active too.
    overlay->loadFailureText =
        UiBuilder::Label(failureBox->gameObject, "LoadFailureText", {16, 12, 468, 216}, "", 18, TextAnchor::MiddleCenter);
    failureBox->gameObject->SetActive(false);
    engine::Image* transition = UiBuilder::FillPanel(canvas, "Transition", Color(1, 1, 1, 0));
    // Transparent at first and spread over the whole canvas, so it must not catch presses.
    transition->raycastTarget = false;
    overlay->Transition = transition;
    overlay->BannerCanvas = bannerCanvas;
    overlay->cam = camera;
    overlay->Door = door->transform();
    overlay->cloud = cloud->transform();
    return overlay;
}

// ---- Panels of the panel switcher ----

GameObject* BuildCharactersPanel(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "CharactersPanel", 5);
    GameObject* panel = UiBuilder::FillPanel(canvas, "Panel", UiBuilder::NIGHT)->gameObject;
    BuildCharacterPanel(panel);  // it has its own way back to the warp
    // Returns the canvas, not the inner panel, so whoever switches the screen turns off the whole
    // of it.
    return canvas;
}

// The component sits on the canvas, outside the box and the dim it shows and hides, so it stays
// active while the terms are closed.
TermsOfServicePanel* BuildTerms(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "TermsOfService", 45);
    auto* terms = canvas->AddComponent<TermsOfServicePanel>();
    engine::Image* dim = UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.6f));
    GameObject* box = UiBuilder::Panel(canvas, "TermsPanel", {40, 300, 460, 360}, Color(0.93f, 0.92f, 0.88f, 1))->gameObject;
    UiBuilder::Label(box, "Text", {20, 110, 420, 230}, "Terms of Service\nPlease read and accept the terms to play.", 24, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Button(box, "AcceptToS", {20, 24, 200, 64}, UiBuilder::CONFIRM, "Accept", 24, [terms] { terms->AcceptToS(); });
    UiBuilder::Button(box, "LearnMore", {240, 24, 200, 64}, UiBuilder::BUTTON_DARK, "Learn more", 22, [terms] { terms->RedirectLearnMoreToS(); });
    terms->tosPanel = box;
    terms->backgroundDim = dim->gameObject;
    // Starts closed. This has to follow the two assignments above, since the box and the dim are
    // what there is to close; the end of the loading screen calls on the terms again.
    terms->CloseToS();
    return terms;
}

// Replaces the built-in rates with those of the content pack. A missing or malformed file is
// logged and leaves the manager as it was, so the scene still builds.
void ApplyWarpValues(GachaManager* gm) {
    const auto text = engine::Files::ReadResource("values/warp.json");
    if (!text) {
        engine::Log::Warning("No warp values in the content pack; the built-in rates stay");
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches, instead of throwing out of the build.
    const auto values = nlohmann::json::parse(*text, nullptr, false);
    if (values.is_discarded()) {
        engine::Log::Warning("The warp values are not valid JSON; the built-in rates stay");
        return;
    }
    // Only the syntax has been checked at this point; names and ranges are left to the manager.
    gm->ApplyValues(values);
}
}  // namespace

// Fills static hooks, so the shared buttons and panels need not know the audio classes. Build does
// not call it, so it has to be called separately. The hooks look up their instances on every use
// and do nothing while one is missing.
void GachaScene::ConnectAudioHooks() {
    UIButton::playButtonSound = [] {
        if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->buttonPressed);
    };
    PanelSwitcher::setMusicParameter = [](const std::string& name, float value) {
        AudioManager* audio = AudioManager::Instance;
        if (!audio) return;
        // This one name goes to the slot machine's music and other names go to the background
        // music. A new slot machine parameter would need its own case here, or it would be set on
        // the wrong track.
        if (name == "slot_machine_music_volume") {
            audio->SetSlotMachineMusicParameter(name, value);
        } else {
            audio->SetBackgroundMusicParameter(name, value);
        }
    };
    PanelSwitcher::startSlotMachineMusic = [] {
        if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->InitializeSlotMachineMusic(SoundEvents::Instance->slotMachineTheme);
    };
}

void GachaScene::Build(engine::Scene& scene) {
    // Registered ahead of the builders below, since they ask for sprites by name.
    ContentSprites::RegisterInlineAtlas();
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = UiBuilder::NIGHT;

    BuildManagers(scene);

    auto* gm = scene.CreateGameObject("GachaManager")->AddComponent<GachaManager>();
    // The rates are applied before the pages that take the manager are built.
    ApplyWarpValues(gm);

    WarpScreens::Page warp = WarpScreens::BuildBannerPage(scene, gm);
    GachaRewardUI* rewardUI = WarpScreens::BuildReveal(scene, gm);
    // The banner page is built before the reveal exists, so its handler gets the reveal
    // afterwards.
    warp.handler->gachaRewardUI = rewardUI;
    GameObject* history = WarpScreens::BuildHistory(scene);
    // The history starts as a separate screen, and this listener is its link to the banner page; a
    // button object without a button component is left unlinked.
    if (auto* button = warp.historyButton->GetComponent<engine::Button>()) button->onClick.AddListener([history] { history->SetActive(true); });
    GameObject* characters = BuildCharactersPanel(scene);
    gm->starRailPassConverter = WarpScreens::BuildPassConverter(scene);
    // These three are handed over together, so the warp page, the characters and the reveal must
    // all exist by now.
    ProfileScreens::Build(scene, {warp.canvas, characters, rewardUI});

    LoadingScene* overlay = BuildLoading(scene, camera, warp.canvas);
    TermsOfServicePanel* terms = BuildTerms(scene);
    // Raised twice per hide: opening the terms gate again is harmless.
    overlay->OnLoadingScreenHide.Subscribe([terms = engine::Handle<TermsOfServicePanel>(terms)] {
        // The handle is tested because the event may be raised after the terms panel has been
        // destroyed.
        if (terms) terms->OnLoadingScreenCompleted();
    });

    GameObject* blockerCanvas = UiBuilder::Canvas(scene, "UIBlocker", 50);
    engine::Image* blockerImage = UiBuilder::FillPanel(blockerCanvas, "Blocker", Color::Black());
    // The image leaves the pointer alone, and the group below starts at alpha 0, so the black
    // sheet is neither seen nor felt at first.
    blockerImage->raycastTarget = false;
    auto* switcher = blockerCanvas->AddComponent<PanelSwitcher>();
    // The switcher works through a group, which fades the whole sheet with one alpha value.
    switcher->uiBlocker = blockerImage->gameObject->AddComponent<engine::CanvasGroup>();
    switcher->uiBlocker->alpha = 0;
    switcher->uiBlocker->blocksRaycasts = false;
    // The play modes and the slot machine receive this switcher below, so its two basic panels are
    // set before they are built.
    switcher->gachaPanel = warp.canvas;
    switcher->charactersPanel = characters;
    // The account panels come before the chat and the coins, since both take the user panel from
    // this result.
    const auto account = AccountScreens::BuildPanels(scene, warp.canvas);
    BuildNpcChat(scene, account.user);
    PlayModeScreens::Build(scene, switcher, warp.canvas);
    SlotMachineScreens::Build(scene, switcher);
    // The shop comes before the coins and the tailor, which add to it. The coin builder accepts a
    // null shop, but the tailor line reads shop.shop directly and so needs a real one.
    const ShopScreens::Built shop = ShopScreens::Build(scene, warp.canvas);
    CoinScreens::Build(scene, shop.shop, account.user);
    TailorScreens::Build(scene, shop.shop->shopPanel);
    FreePullsScreens::Build(scene, warp.canvas, gm);
}
