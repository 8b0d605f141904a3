/*
 * Builds the minigame menu of the main scene and the ad, ticket and sharing parts around it. Build
 * runs the steps in order: the ad manager, the static hooks through which the minigames reach it,
 * the ticket ad panel, the converter and then the menu, whose Buy button needs the converter's
 * object. Ad units and the ticket rate come from JSON files, with the components' own values as
 * the fallback when a file can't be used. Handlers that need the ad manager or the panel switcher
 * look up the static instance when they run and do nothing if there is none. The dialogs are built
 * once, hidden, and then shown and hidden by activating their objects.
 */
#include "game/scenes/PlayModeScreens.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/ads/ConsentFormManager.h"
#include "game/ads/PrivacyButtonText.h"
#include "game/ads/Testing.h"
#include "game/arcade/selector/MiniGameTicketConverter.h"
#include "game/arcade/selector/MiniGameTicketWatchAdPanel.h"
#include "game/arcade/selector/MinigameSelector.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "engine/os/ShareSheet.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/SuikaGameOverPanel.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/PacmanAds.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using QuillFramework::GoogleAdmob::AdMobManager;

namespace {
const Color BAR{0.1f, 0.12f, 0.26f, 1};

// Returns a value only for text that parses to a JSON object, so callers can look up keys without
// checking the type again. A missing file, broken JSON and a valid non-object such as [1, 2] all
// end in a warning and nullopt.
std::optional<nlohmann::json> ReadValues(const char* path) {
    const auto text = engine::Files::ReadResource(path);
    if (!text) {
        engine::Log::Warning(std::string("No ") + path + " in the content pack; the built-in values stay");
        return std::nullopt;
    }
    // The last argument turns exceptions off: a syntax error yields a discarded value, which the
    // next test catches.
    auto values = nlohmann::json::parse(*text, nullptr, false);
    if (values.is_discarded() || !values.is_object()) {
        engine::Log::Warning(std::string(path) + " is not a JSON object; the built-in values stay");
        return std::nullopt;
    }
    return values;
}

// Works for any unit type with these three string fields; the rewarded and interstitial lists both
// use it. A missing key or a value that isn't an array gives an empty list.
template <typename Unit>
std::vector<Unit> ReadUnits(const nlohmann::json& values, const char* key) {
    std::vector<Unit> units;
    // The contains test must come first, because operator[] on a const JSON object requires the
    // key to exist.
    if (!values.contains(key) || !values[key].is_array()) return units;
    for (const auto& entry : values[key]) {
        // One bad entry doesn't spoil the list: an array with an object and the number 5 gives one
        // unit.
        if (!entry.is_object()) continue;
        Unit unit;
        const std::string where = std::string("values/ads.json, \"") + key + "\"";
        engine::JsonRead::ReadOrKeep(entry, "adUnitName", unit.adUnitName, where);
        engine::JsonRead::ReadOrKeep(entry, "androidAdUnitId", unit.androidAdUnitId, where);
        engine::JsonRead::ReadOrKeep(entry, "iosAdUnitId", unit.iosAdUnitId, where);
        // The unit is added whether or not all three fields were found in the entry.
        units.push_back(std::move(unit));
    }
    return units;
}

// One of the four game buttons: the game's icon over its name.
engine::Button* GameButton(GameObject* parent, const std::string& name, engine::Rect area, Color color, const std::string& icon,
                           const std::string& title) {
    // The button's own caption stays empty, as the Name label below takes its place. The offsets
    // inside assume an area 240 wide: the icon has 40 + 160 + 40, the name 10 + 220 + 10.
    engine::Button* button = UiBuilder::Button(parent, name, area, color, "", 0);
    button->gameObject->AddComponent<UIButton>();
    engine::Image* picture = UiBuilder::Panel(button->gameObject, "Icon", {40, 110, 160, 160}, Color::White(), ContentSprites::Get(icon));
    // Lets a press on the icon go through to the button behind it.
    picture->raycastTarget = false;
    UiBuilder::Label(button->gameObject, "Name", {10, 30, 220, 60}, title, 28);
    return button;
}
}  // namespace

// Everything hangs off one canvas, including the loading overlay. Its 80 is the highest number
// among the canvases built here (5, 31, 32 and 80).
AdMobManager* PlayModeScreens::BuildAdManager(engine::Scene& scene) {
    GameObject* root = UiBuilder::Canvas(scene, "AdMobManager", 80);
    root->AddComponent<QuillFramework::GoogleAdmob::ConsentFormManager>();
    // The component is the derived class, while the rest of the code here handles it through the
    // AdMobManager base.
    AdMobManager* ads = root->AddComponent<AdmobManagerZippyTwirler>();
    // Without a usable file the component's own lists stay. With one, both lists are replaced, so
    // a key the file leaves out results in an empty list and not in the built-in one.
    if (auto values = ReadValues("values/ads.json")) {
        ads->rewardedAdUnits = ReadUnits<QuillFramework::GoogleAdmob::RewardedAdUnit>(*values, "rewardedAdUnits");
        ads->interstitialAdUnits = ReadUnits<QuillFramework::GoogleAdmob::InterstitialAdUnit>(*values, "interstitialAdUnits");
    }
    GameObject* overlay = UiBuilder::Fill(root, "AdLoadingOverlay");
    UiBuilder::FillPanel(overlay, "Dim", Color(0, 0, 0, 0.55f));
    UiBuilder::Centered(overlay, "Spinner", {0, 40}, {64, 64})->AddComponent<engine::Image>()->sprite = ContentSprites::Get("star");
    UiBuilder::Label(overlay, "Text", {70, 380, 400, 50}, "Loading ad...", 26);
    // Hidden from the start; the manager gets the pointer so that it can show the overlay itself.
    overlay->SetActive(false);
    ads->AdLoadingOverlay = overlay;
#ifndef NDEBUG
    // Present only in builds that don't define NDEBUG.
    root->AddComponent<QuillFramework::GoogleAdmob::Testing>();
#endif
    return ads;
}

// Uses two levels: the root with the holder component stays active, and the child panel is what
// gets shown and hidden. The holder can therefore still run while the panel is closed.
TicketAdPanel* PlayModeScreens::BuildTicketAdPanel(engine::Scene& scene) {
    GameObject* root = UiBuilder::Canvas(scene, "TicketAdPanel", 32);
    auto* holder = root->AddComponent<TicketAdPanel>();
    GameObject* panel = UiBuilder::Fill(root, "TicketAds");
    panel->SetActive(false);  // the offer runs each time the panel is shown, not when it is built
    UiBuilder::FillPanel(panel, "Dim", Color(0, 0, 0, 0.6f));
    GameObject* box = UiBuilder::Panel(panel, "Box", {40, 320, 460, 320}, UiBuilder::PAPER)->gameObject;
    UiBuilder::Label(box, "Title", {20, 240, 420, 56}, "Free Minigame Tickets", 30, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Label(box, "Reward", {20, 186, 420, 44}, "Watch an ad: +5 <sprite name=minigame-ticket>", 26, TextAnchor::MiddleCenter, UiBuilder::INK);
    // Added when the panel is already inactive, so the text and button below are in place before
    // it is first shown.
    auto* offer = panel->AddComponent<MiniGameTicketWatchAdPanel>();
    offer->NotifTMP = UiBuilder::Label(box, "Notif", {20, 120, 420, 50}, "", 24, TextAnchor::MiddleCenter, UiBuilder::INK);
    // No click action is given here; the offer component receives the button instead.
    offer->AdButton = UiBuilder::Button(box, "WatchAd", {24, 28, 200, 72}, UiBuilder::CONFIRM, "Watch ad", 26);
    // Closing only deactivates the panel, so the same objects serve the next time it opens.
    UiBuilder::Button(box, "CloseTicketAds", {236, 28, 200, 72}, UiBuilder::CANCEL, "Close", 26, [panel] { panel->SetActive(false); });
    holder->adPanel = panel;
    return holder;
}

// The component sits on the canvas object itself, so that object is both what Build passes on as
// the converter panel and what the Close button hides.
MiniGameTicketConverter* PlayModeScreens::BuildTicketConverter(engine::Scene& scene) {
    GameObject* canvas = UiBuilder::Canvas(scene, "TicketConverter", 31);
    auto* converter = canvas->AddComponent<MiniGameTicketConverter>();
    // Must run before the Rate label is made, since that text is put together once from the
    // number. A ticketRate of 50 reads "50 Stellar Jade for each ticket"; changing Rate later
    // leaves the label as it was.
    if (auto values = ReadValues("values/minigames.json"))
        engine::JsonRead::ReadOrKeep(*values, "ticketRate", converter->Rate, "values/minigames.json");
    UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.6f));
    GameObject* box = UiBuilder::Panel(canvas, "Box", {40, 290, 460, 380}, UiBuilder::PAPER)->gameObject;
    UiBuilder::Label(box, "Title", {20, 310, 420, 50}, "Buy Minigame Tickets", 30, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Label(box, "Rate", {20, 268, 420, 36},
                     std::to_string(converter->Rate) + " Stellar Jade for each ticket", 22, TextAnchor::MiddleCenter, UiBuilder::INK);
    UiBuilder::Panel(box, "TicketIcon", {30, 200, 48, 48}, Color::White(), ContentSprites::Get("minigame-ticket"));
    converter->MiniGameTicketField = UiBuilder::NumberField(box, "TicketCount", {84, 196, 130, 56}, true);
    UiBuilder::Panel(box, "JadeIcon", {236, 200, 48, 48}, Color::White(), ContentSprites::Get("stellar-jade"));
    converter->PrimoGemInputField = UiBuilder::NumberField(box, "JadePrice", {290, 196, 140, 56}, false);
    GameObject* track = UiBuilder::Panel(box, "Slider", {30, 124, 400, 32}, Color(0.6f, 0.6f, 0.65f, 1))->gameObject;
    converter->slider = track->AddComponent<engine::Slider>();
    // Tickets can't be split, so the slider moves in whole steps.
    converter->slider->wholeNumbers = true;
    engine::Image* fill = UiBuilder::FillPanel(track, "Fill", Color(0.35f, 0.55f, 0.95f, 1));
    // The fill lies over the track that carries the slider, so it must not catch presses meant for
    // the track.
    fill->raycastTarget = false;
    converter->slider->fillRect = engine::RectTransform::Of(fill->gameObject);
    // A right anchor of 0 leaves the bar no width; at 0.5 it would cover half of the track.
    converter->slider->fillRect->anchorMax = {0, 1};  // empty until the balance allows a ticket
    converter->confirmButton = UiBuilder::Button(box, "ConvertTickets", {30, 28, 190, 68}, UiBuilder::CONFIRM, "Convert", 26, [converter] { converter->Convert(); });
    UiBuilder::Button(box, "CloseConverter", {240, 28, 190, 68}, UiBuilder::CANCEL, "Close", 26, [canvas] { canvas->SetActive(false); });
    // Hidden last, once the component has all its fields. The Buy button on the menu is what
    // activates it.
    canvas->SetActive(false);
    return converter;
}

// `converterPanel` is kept as a raw pointer by the Buy button, so it must be valid and live as
// long as this panel. The selector component goes on the page, one level below the canvas, and
// Build relies on that when it takes the parent.
MinigameSelector* PlayModeScreens::BuildPlayModePanel(engine::Scene& scene, GameObject* converterPanel) {
    GameObject* canvas = UiBuilder::Canvas(scene, "PlayModeSelectPanel", 5);
    GameObject* page = UiBuilder::FillPanel(canvas, "Page", UiBuilder::NIGHT)->gameObject;
    auto* selector = page->AddComponent<MinigameSelector>();

    // The switcher is looked up on each press and not captured, so the button needs none to exist
    // while the panel is being built.
    UiBuilder::Button(page, "BackToWarp", {16, 884, 120, 56}, UiBuilder::BUTTON_DARK, "Back", 24, [] {
        if (PanelSwitcher::Instance) PanelSwitcher::Instance->OpenGachaPanel();
    });
    UiBuilder::Label(page, "Title", {140, 878, 260, 68}, "Minigames", 38);
    // An outer object holds PrivacyButtonText and the button is its child, so deactivating the
    // button would not stop that component.
    GameObject* privacy = UiBuilder::Rect(page, "PrivacyEntry", {404, 884, 120, 56});
    engine::Button* privacyButton = UiBuilder::Button(privacy, "PrivacyButton", {0, 0, 120, 56}, UiBuilder::BUTTON_DARK, "Privacy", 22, [] {
        if (AdMobManager::instance) AdMobManager::instance->OpenPrivacyOptions();
    });
    // No pointer to this button is passed to ConsentFormManager; the tag, a constant of that
    // class, is what marks the button for it.
    privacyButton->gameObject->tag = QuillFramework::GoogleAdmob::ConsentFormManager::PRIVACY_BUTTON_TAG;
    privacy->AddComponent<QuillFramework::GoogleAdmob::PrivacyButtonText>()->button = privacyButton;

    GameObject* bar = UiBuilder::Panel(page, "TicketBar", {16, 784, 508, 80}, BAR)->gameObject;
    UiBuilder::Panel(bar, "TicketIcon", {14, 14, 52, 52}, Color::White(), ContentSprites::Get("minigame-ticket"));
    selector->MinigameTicketAmountTMP = UiBuilder::Label(bar, "TicketAmount", {76, 10, 120, 60}, "0", 34, TextAnchor::MiddleLeft);
    // Both buttons are gold and need a dark caption, so they are made in the list and recoloured
    // in one loop. A braced list is evaluated from left to right, so Buy is created first.
    for (engine::Button* button : {UiBuilder::Button(bar, "BuyTickets", {200, 14, 130, 52}, UiBuilder::GOLD, "Buy", 24, [converterPanel] { converterPanel->SetActive(true); }),
                                   UiBuilder::Button(bar, "OpenTicketAds", {342, 14, 152, 52}, UiBuilder::GOLD, "Watch ad", 24, [selector] { selector->OpenAdPanel(); })})
        button->gameObject->GetComponentInChildren<engine::Text>(true)->color = UiBuilder::INK;

    // The four buttons form a grid with gaps of 20: the columns start at 20 and 280 (20 + 240 +
    // 20), the rows at 100 and 440 (100 + 320 + 20). They get no click action here; the selector
    // holds the pointers.
    selector->slotMachineButton = GameButton(page, "SlotMachineButton", {20, 440, 240, 320}, Color(0.55f, 0.3f, 0.6f, 1), "minigame/slotmachine", "Slot Machine");
    selector->suikaButton = GameButton(page, "SuikaButton", {280, 440, 240, 320}, Color(0.2f, 0.45f, 0.26f, 1), "minigame/suika", "Fruit Merge");
    selector->pacmanButton = GameButton(page, "PacmanButton", {20, 100, 240, 320}, Color(0.25f, 0.35f, 0.65f, 1), "minigame/pacman", "Maze Chase");
    selector->BalatronButton = GameButton(page, "BalatroButton", {280, 100, 240, 320}, Color(0.65f, 0.32f, 0.3f, 1), "minigame/balatro", "Card Run");

    // A game needs its button, its preview sprite and its description set on the selector, so a
    // new one has to be added in all three groups.
    selector->slotMachinePreviewSprite = ContentSprites::Get("minigame/slotmachine-preview");
    selector->suikaPreviewSprite = ContentSprites::Get("minigame/suika-preview");
    selector->pacmanPreviewSprite = ContentSprites::Get("minigame/pacman-preview");
    selector->BalatroPreviewSprite = ContentSprites::Get("minigame/balatro-preview");
    selector->slotMachineDescription = "Spin for costumes, characters and snacks. Qingque is dealing.";
    selector->suikaDescription = "Drop fruits, merge the same ones and grow the biggest fruit.";
    selector->pacmanDescription = "Eat every pellet in the maze and keep away from the ghosts.";
    selector->BalatroDescription = "Play poker hands against the blinds with jokers at your side.";

    // One preview panel serves all four games, which is why its picture and description start out
    // blank.
    GameObject* preview = UiBuilder::Fill(page, "PreviewPanel");
    UiBuilder::FillPanel(preview, "Dim", Color(0, 0, 0, 0.65f));
    GameObject* box = UiBuilder::Panel(preview, "Box", {30, 190, 480, 600}, UiBuilder::PAPER)->gameObject;
    // 400 by 225 is 16:9, so preview pictures of that shape fill it without distortion.
    selector->minigamePreview = UiBuilder::Panel(box, "Preview", {40, 300, 400, 225}, Color::White());
    selector->minigameDescription = UiBuilder::Label(box, "Description", {30, 130, 420, 150}, "", 26, TextAnchor::MiddleCenter, UiBuilder::INK);
    // Made without a caption because its text is a separate label that the selector holds and can
    // change.
    selector->confirmButton = UiBuilder::Button(box, "PlayButton", {90, 30, 300, 84}, UiBuilder::CONFIRM, "", 0);
    selector->confirmButton->gameObject->AddComponent<UIButton>();
    selector->PlayMiniGameTmp = UiBuilder::Label(selector->confirmButton->gameObject, "PlayLabel", {0, 0, 300, 84}, MinigameSelector::PLAY_LABEL, 32);
    selector->previewExitButton = UiBuilder::Button(box, "ClosePreview", {414, 538, 56, 52}, UiBuilder::CANCEL, "X", 28);
    preview->SetActive(false);
    selector->previewPanel = preview;
    // The maze reads its levels when its scene loads; with none to play, its ticket is not taken.
    MinigameSelector::canEnter = [](Minigame game) {
        // Other games pass at once, without any file being read. For the maze the content is
        // loaded anew on each check, so the answer follows the files as they are at that moment.
        return game != Minigame::Pacman || MazeContent::Load(engine::Files::ContentPath()).CanPlay();
    };
    return selector;
}

// Fills static hooks, so they belong to no scene and calling this again just sets them anew.
// Without a manager, an ad counts as unavailable, and showing or reloading one does nothing. The
// three entries of PacmanAds::service are matched by position: available, show, reload.
void PlayModeScreens::ConnectMinigameAds() {
    // The manager outlives every scene; each call finds the one there is now.
    PacmanAds::service = {
        [](const std::string& unit) { return AdMobManager::instance && AdMobManager::instance->AdAvailable(unit); },
        [](const std::string& unit) {
            if (AdMobManager::instance) AdMobManager::instance->ShowAds(unit);
        },
        [](const std::string& unit) {
            if (AdMobManager::instance) AdMobManager::instance->ReloadRewardedAd(unit);
        },
    };
    // The fruit game has the same three calls as separate hooks, so a change in how ads are
    // reached has to be made for both games.
    SuikaGameManager::isAdAvailable = [](const std::string& unit) { return AdMobManager::instance && AdMobManager::instance->AdAvailable(unit); };
    SuikaGameManager::showRewardedAd = [](const std::string& unit) {
        if (AdMobManager::instance) AdMobManager::instance->ShowAds(unit);
    };
    SuikaGameManager::loadAd = [](const std::string& unit) {
        if (AdMobManager::instance) AdMobManager::instance->ReloadRewardedAd(unit);
    };
    // Not an ad call, but it is connected here too, so the game over panel's sharing also depends
    // on this function having run.
    SuikaGameOverPanel::shareSheet = [](const engine::ReadableTexture& picture, const std::string& text) {
        engine::ShareSheet::ShareImage(picture, text);
    };
}

// Both `switcher` and `bannerPage` may be null: the panels are still built, but the switcher isn't
// told of the menu or the banner page gets no Play button. The result holds raw pointers to
// components in the scene.
PlayModeScreens::Built PlayModeScreens::Build(engine::Scene& scene, PanelSwitcher* switcher, GameObject* bannerPage) {
    Built built;
    built.ads = BuildAdManager(scene);
    ConnectMinigameAds();
    built.ticketAds = BuildTicketAdPanel(scene);
    built.converter = BuildTicketConverter(scene);
    // Needs the converter from the step before, so these two can't be swapped.
    built.selector = BuildPlayModePanel(scene, built.converter->gameObject);
    // The selector is on the page, and its parent is the canvas. Handing over the canvas lets the
    // switcher turn the whole menu on and off; another level in between would break this.
    if (switcher) switcher->playModeSelectPanel = built.selector->gameObject->parent();
    // The button goes through the static instance and not through `switcher`, so it is added even
    // when `switcher` is null.
    if (bannerPage)
        UiBuilder::Button(bannerPage, "OpenPlayMode", {10, 90, 120, 70}, UiBuilder::CONFIRM, "Play", 28, [] {
            if (PanelSwitcher::Instance) PanelSwitcher::Instance->OpenPlayModeSelectPanel();
        })->gameObject->AddComponent<UIButton>();
    return built;
}
