/*
 * Joins the card game's models to the widgets of its scene. Start prepares the run, points the
 * buttons at the game and shop models, subscribes to the game's events and lastly starts the deck.
 * From then on clicks go into the models, and Update copies their state back to the widgets every
 * frame, so the models need no knowledge of the texts and buttons. Events cover what polling can't
 * show: popups, panel slides, punches on changed figures and the score of the last hand.
 * Everything hangs on the `table` reference: without it Start and Update return at once.
 */
#include "game/cards/ui/BalatroSceneController.h"

#include <SDL.h>

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/BalatroShopManager.h"
#include "game/cards/DeckManager.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "game/cards/ui/CardFaces.h"
#include "game/cards/ui/CardTableView.h"
#include "game/cards/ui/RunInfoSlot.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/UIPopup.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/UiTweens.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
// Update calls this for dozens of labels a frame, so a text that already matches is left alone. A
// label the scene leaves unset is skipped.
void SetText(engine::Text* t, const std::string& value) {
    if (t && t->text != value) t->text = value;
}

// Blind and boss pictures live with the card pictures.
void SetSprite(engine::Image* image, const std::string& name) {
    // An empty name keeps the picture already there instead of clearing it.
    if (image && !name.empty()) image->sprite = ContentSprites::Get(std::string(CardFaces::FOLDER) + name);
}

// SetActive is called only on a real change, since Update repeats the same request every frame.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Hides the button's whole object, so its children go with it; SetInteractable leaves it visible
// and only blocks its use.
void SetShown(engine::Button* b, bool shown) {
    if (b) SetShown(b->gameObject, shown);
}

void SetInteractable(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}
}  // namespace

void BalatroSceneController::Awake() { Instance = this; }

// The subscriptions go first because several handlers hold a bare `this` and must not fire on a
// dead controller. Instance is cleared only if it still names this object, so a controller that
// has since taken the place keeps it.
void BalatroSceneController::OnDestroy() {
    subscriptions.clear();
    if (Instance == this) Instance = nullptr;
}

// The order matters: device and run state first, then buttons and events, and deck.Start() at the
// end, because it deals the first hand and the handlers should be in place by then.
void BalatroSceneController::Start() {
    CardTableView* view = table.Get();
    if (!view) return;
    BalatroGameManager& game = view->game();
    BalatroShopManager& shop = view->shop();
    DeckManager& deck = view->deck();

    // The design size is the fallback; the real output size replaces it once the platform is
    // initialized.
    int w = static_cast<int>(UiBuilder::WIDTH), h = static_cast<int>(UiBuilder::HEIGHT);
    if (engine::Platform::initialized()) engine::Platform::OutputSize(&w, &h);
    const std::string platform = SDL_GetPlatform();
    const auto device = game.DetectDeviceType(platform, platform == "Android" || platform == "iOS", w, h);
    if (mainCamera) mainCamera->orthographicSize = device.orthographicSize;
    if (device.handheld) view->UseCardSize(handheldCardSize);
    engine::Time::targetFrameRate = 60;

    // These run before the subscriptions below, so an event raised here reaches none of this
    // controller's handlers and no figure is punched during setup.
    game.currentGameState = GameState::Playing;
    game.SetupRunInfo(nullptr);
    game.ModifyPlayerHands(game.maxPlayerHands);
    game.ModifyPlayerDiscard(game.maxPlayerDiscard);
    game.SetBlind(1);

    // Buttons missing from the scene are skipped. `game` and `shop` are themselves references, so
    // the listeners' reference captures bind to the models and stay valid after Start returns, as
    // long as the models live.
    auto wire = [](engine::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    wire(PlayButton, [&game] { game.PlayHand(); });
    wire(DiscardButton, [&game] { game.Discard(); });
    wire(CashOutButton, [&game] { game.OpenShop(); });
    wire(NextRunBtn, [&game] { game.StartNextRound(); });
    wire(RetryButton, [&game] { game.StartNewGame(); });
    wire(ExitButton, [&game] { game.ReturnToMainMenu(); });
    wire(RunInfoButton, [this] { OpenRunInfo(); });
    wire(AdButton, [&game] { game.OpenAdPanel(); });
    wire(BuyButton, [&shop] { shop.BuyItemV2(); });
    wire(sellButton, [&shop] { shop.SellItem(); });
    wire(RerollButton, [&shop] { shop.ReRoll(); });
    wire(SelectButton, [&shop] { shop.OnSelectBoosterItem(); });
    wire(CloseRunInfoButton, [this] { SetShown(RuninfoPanel, false); });

    // Straight to the main scene: no fade and no save, so its load restores the saved balances.
    game.loadMainScene = [] { engine::SceneManager::LoadScene(0); };
    // The panel is looked up at each click, not now, so it may appear later or be absent, in which
    // case the click does nothing.
    game.openAdPanel = [] {
        if (TicketAdPanel* ads = TicketAdPanel::instance; ads && ads->adPanel) ads->adPanel->SetActive(true);
    };
    engine::Handle<BalatroSceneController> self(this);
    // OpenCashOut() only makes a routine; handing it to the game's routines is what runs it. Both
    // the controller and its table are tested again when the event fires.
    subscriptions.emplace_back(game.OnRoundWon, [self] {
        if (self && self->table) self->table->game().routines.Start(self->table->game().OpenCashOut());
    });
    subscriptions.emplace_back(game.OnPopup, [self](std::string text) {
        if (self) self->ShowPopup(text);
    });
    subscriptions.emplace_back(game.OnPanelSlide, [self](std::string name, float y, float seconds) {
        if (self) self->SlidePanel(name, y, seconds);
    });
    // The figures that change punch their text; the last hand's score stays under the play area.
    auto punch = [](engine::Text* t, float amount) {
        if (t) engine::TransformTweens::PunchScale(t->transform(), {amount, amount, amount}, 0.15f, 10, 1);
    };
    // The values passed by these three events are ignored: the handlers only animate, and Update
    // writes the figures themselves.
    subscriptions.emplace_back(game.OnDiscardChanged, [this, punch](int) { punch(PlayerDiscardTMP, 0.2f); });
    subscriptions.emplace_back(game.OnChipChanged, [this, punch](std::int64_t) { punch(ScoreTMP, 0.2f); });
    subscriptions.emplace_back(game.OnMultiplierChanged, [this, punch](std::int64_t) { punch(MultiplierTMP, 0.2f); });
    // Update never writes this text, so the score set here stays until the next hand is scored.
    subscriptions.emplace_back(game.OnHandScored, [this](std::int64_t score) { SetText(ScoreForCardTMP, std::to_string(score)); });
    StartStarDrift();
    deck.Start();
}

// The popup set on this controller wins over the shared one; with neither, the message goes to the
// log so it isn't lost silently.
void BalatroSceneController::ShowPopup(const std::string& text) {
    UIPopup* p = popup ? popup : UIPopup::Instance;
    if (p) p->OpenPopup(text, nullptr, nullptr, true, false);
    else engine::Log::Warning("No popup for: " + text);
}

// The game gives `y` in its own coordinates, and shownAt is the value there that matches anchored
// Y 0. With shownAt 100, a `y` of 100 slides the panel to 0 and a `y` of 700 to 600. Names with no
// entry or no panel are ignored.
void BalatroSceneController::SlidePanel(const std::string& name, float y, float seconds) {
    auto it = slides.find(name);
    if (it == slides.end() || !it->second.panel) return;
    auto* rt = engine::RectTransform::Of(it->second.panel);
    UiTweens::AnchoredY(rt, y - it->second.shownAt, seconds);
}

// Each Join runs beside the Append before it, giving two diagonal legs of five seconds. From (0,
// 0) the picture goes to (20, 10), then to (-20, -10), and Yoyo plays the path backwards, forever.
// All targets are counted from the position read at the start, so the offsets don't add up over
// the loops.
void BalatroSceneController::StartStarDrift() {
    if (!StarBG) return;
    auto* rt = engine::RectTransform::Of(StarBG);
    const engine::Vector2 start = rt->anchoredPosition;
    auto seq = engine::Tweens::NewSequence();
    seq->Append(UiTweens::AnchoredX(rt, start.x + 20, 5)->SetEase(engine::Ease::InOutSine).shared_from_this());
    seq->Join(UiTweens::AnchoredY(rt, start.y + 10, 5)->SetEase(engine::Ease::InOutSine).shared_from_this());
    seq->Append(UiTweens::AnchoredX(rt, start.x - 20, 5)->SetEase(engine::Ease::InOutSine).shared_from_this());
    seq->Join(UiTweens::AnchoredY(rt, start.y - 10, 5)->SetEase(engine::Ease::InOutSine).shared_from_this());
    seq->SetLoops(-1, engine::LoopType::Yoyo);
    seq->SetTarget(StarBG);
}

// Lights the first `count` icons and hides the rest: with five icons and a count of 2, icons 0 and
// 1 show. A negative count hides them all.
void BalatroSceneController::ShowIcons(const std::vector<GameObject*>& icons, int count) {
    // Only the icons that exist: a reward above their number shows them all and no more.
    const int shown = std::clamp(count, 0, static_cast<int>(icons.size()));
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) SetShown(icons[i], i < shown);
}

// Rows are rebuilt on every opening, so levels and play counts gained since the last one appear.
// Update doesn't refresh them while the panel stays open.
void BalatroSceneController::OpenRunInfo() {
    CardTableView* view = table.Get();
    if (!view || !RunInfoHolder) return;
    view->PlaySound("UIClick");
    SetShown(RuninfoPanel, true);
    // Counting down keeps the remaining indexes right whether or not Destroy detaches a child at
    // once.
    for (int i = RunInfoHolder->childCount() - 1; i >= 0; --i) engine::Destroy(RunInfoHolder->GetChild(i));
    const Color ink{0.95f, 0.95f, 0.98f, 1};
    float y = 600;
    for (const auto& r : view->deck().runs) {
        // Rows go downwards from 600 in steps of 62, which leaves a gap of 6 under each 56-high
        // row: the first sits at 538, and a ninth would sit at 42.
        y -= 62;
        GameObject* row = UiBuilder::Panel(RunInfoHolder, "RunInfoSlot", {10, y, 440, 56}, Color(0.16f, 0.18f, 0.3f, 1))->gameObject;
        auto* slot = row->AddComponent<RunInfoSlot>();
        slot->runName = UiBuilder::Label(row, "Name", {10, 0, 170, 56}, "", 18, TextAnchor::MiddleLeft, ink);
        slot->runLevel = UiBuilder::Label(row, "Level", {180, 0, 60, 56}, "", 18, TextAnchor::MiddleCenter, ink);
        GameObject* chip = UiBuilder::Panel(row, "ChipBox", {245, 10, 70, 36}, Color(0.2f, 0.45f, 0.9f, 1))->gameObject;
        slot->runChip = UiBuilder::Label(chip, "Chip", {0, 0, 70, 36}, "", 18, TextAnchor::MiddleCenter, ink);
        GameObject* multi = UiBuilder::Panel(row, "MultiBox", {320, 10, 60, 36}, Color(0.85f, 0.25f, 0.25f, 1))->gameObject;
        slot->runMulti = UiBuilder::Label(multi, "Multi", {0, 0, 60, 36}, "", 18, TextAnchor::MiddleCenter, ink);
        slot->runTimes = UiBuilder::Label(row, "Times", {385, 0, 50, 56}, "", 18, TextAnchor::MiddleCenter, ink);
        // The labels are created empty; this call fills them in.
        slot->Setup(r.name, r.level, std::to_string(r.baseScore), std::to_string(r.multiplier), r.timesPlayed);
    }
}

void BalatroSceneController::Update() {
    CardTableView* view = table.Get();
    if (!view) return;
    const BalatroGameManager& game = view->game();
    const BalatroShopManager& shop = view->shop();
    const DeckManager& deck = view->deck();

    SetText(TicketAmountTmp, MoneyManager::Instance ? std::to_string(MoneyManager::Instance->MiniGameTicket.amount) : "0");
    SetText(RoundTMP, std::to_string(game.currentRound));
    SetText(AnteTMP, std::to_string(game.antes));
    SetText(MoneyTMP, "$" + std::to_string(game.currentMoney));
    SetText(ScoreRequireTmp, std::to_string(game.scoreRequire));
    SetText(CurrentScoreTmp, std::to_string(game.currentScore));
    // CurrentRun() has no const overload, hence the cast; the result is only read. It is null when
    // no poker hand is current, and both labels then go blank.
    const RunInfo* run = const_cast<DeckManager&>(deck).CurrentRun();
    SetText(RunInfoTmp, run ? run->name : "");
    SetText(RunInfoLevelTmp, run ? "Lv." + std::to_string(run->level) : "");
    SetText(ScoreTMP, std::to_string(game.chip));
    SetText(MultiplierTMP, std::to_string(game.currentMultiplier));
    SetText(PlayerHandTMP, std::to_string(game.playerHands));
    SetText(PlayerDiscardTMP, std::to_string(game.playerDiscard));
    SetText(DeckCountTMP, deck.DeckCountText());
    SetText(BlindNameTMP, game.blindName);
    SetText(BlindDescriptionTMP, game.blindDescription);
    SetSprite(BlindImg, game.blindSprite);
    // One flag drives both tabs, so exactly one of the two is asked to show.
    SetShown(ShopUITab, game.shopTabShown);
    SetShown(BlindTab, !game.shopTabShown);

    const auto& cash = game.cashOut;
    SetText(CashOutTitleTMP, cash.title);
    SetText(CashoutRoundMoneyTMP, cash.roundMoney);
    SetText(CashOutDescriptionTMP, cash.description);
    SetText(CashoutRemanningHandTmp, cash.remainingHands);
    // An empty total leaves the label blank rather than showing a bare "Cash Out: $".
    SetText(CashoutMoneyTMP, cash.total.empty() ? "" : "Cash Out: $" + cash.total);
    SetSprite(CashoutblindImg, cash.blindSprite);
    ShowIcons(MoneyRewardGO, cash.rewardIcons);
    ShowIcons(HandBonusGO, cash.handBonusIcons);
    SetInteractable(CashOutButton, cash.ready);

    // Playing and discarding share this gate: the state must be Playing, both the game and the
    // deck must allow input, and the round must not be over. Discard also needs a discard left.
    const bool canPlay = game.currentGameState == GameState::Playing && game.buttonsInteractable && deck.allowToSelectDuringGame && !game.roundOver;
    SetInteractable(PlayButton, canPlay);
    SetInteractable(DiscardButton, canPlay && game.playerDiscard > 0);
    SetInteractable(NextRunBtn, shop.buttonsInteractable && game.currentGameState == GameState::Shop);
    SetInteractable(RerollButton, shop.buttonsInteractable && game.currentGameState == GameState::Shop);

    // The shop decides whether Buy and Sell show and the deck decides for Select, yet all three
    // take their interactable state from the shop.
    SetShown(BuyButton, shop.buyShown);
    SetShown(sellButton, shop.sellShown);
    SetShown(SelectButton, deck.selectButtonShown);
    // Closed with Next Run and Reroll while the shop is laid out or rerolled.
    SetInteractable(BuyButton, shop.buttonsInteractable);
    SetInteractable(sellButton, shop.buttonsInteractable);
    SetInteractable(SelectButton, shop.buttonsInteractable);
    SetText(BuyPriceTmp, "Buy " + shop.buyPriceText);
    SetText(SellPriceTmp, "Sell " + shop.sellPriceText);
    SetText(ChooseBoosterPackText, shop.chooseBoosterPackText);
    SetShown(BoosterPackUIPanel, shop.packPanelActive);

    SetShown(LoosePanel, game.loseShown);
    // The statistics are copied only while the lose panel is up, in the same frame that shows it,
    // so it doesn't open with old figures.
    if (game.loseShown) {
        const auto& s = game.loseStats;
        SetText(BestHandTMP, s.bestHand);
        SetText(MostHandPlayedTMP, s.mostHandPlayed);
        SetText(CardPlayedTMP, s.cardPlayed);
        SetText(CardDiscardedTMP, s.cardDiscarded);
        SetText(CardPurchaseTMP, s.cardPurchase);
        SetText(TimesRerolledTMP, s.timesRerolled);
        SetText(AnteCountTMP, s.ante);
        SetText(RoundCountTMP, s.round);
        SetText(BlindNameLoseTMP, s.blindName);
        SetSprite(BlindImgLose, s.blindSprite);
    }
}
