#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "engine/ui/RecycledList.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterSlot.h"
#include "game/warp/collection/CharacterSlotRow.h"
#include "game/warp/collection/CostumesPanel.h"
#include "game/warp/collection/DialogueManager.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"
#include "game/warp/collection/LightconeParticle.h"

namespace {
// An object's rectangle on the canvas.
engine::Rect CanvasRect(const engine::GameObject* go) {
    engine::Vector2 c[4];
    engine::RectTransform::Of(const_cast<engine::GameObject*>(go))->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// The part of the doll's frame its art fills: the middle of its width.
engine::Rect DollArtRect(const engine::GameObject* doll) {
    const engine::Rect r = CanvasRect(doll);
    return {r.x + r.width * 0.22f, r.y, r.width * 0.56f, r.height};
}
std::string Show(engine::Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " + std::to_string(r.height) + ")";
}

// Seen by the player: active, and not faded out by any canvas group above it.
bool Shown(engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (engine::GameObject* o = go; o; o = o->parent())
        if (auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->alpha <= 0.01f) return false;
    return true;
}

class CharacterScreenLayout : public CollectionTest {
protected:
    engine::GameObject* Named(const std::string& name) { return engine::SceneManager::Find(name); }
    // Owns every gift of the catalogue, so the gifts take both their rows.
    void OwnEveryGift() {
        for (const char* id : {"Banana", "Flower", "Trash", "Cake", "TeddyBear", "OldBook"}) Own(id, ItemType::Item, 120);
    }
    std::vector<GiftButton*> Gifts() { return screenRoot->GetComponentInChildren<GiftsPanel>(true)->spawnedGifts; }
};

// One state of the screen and what must be seen in it, clear of everything else named.
struct ScreenState {
    const char* name;
    std::function<void(CharacterScreenLayout&)> stage;
    bool speaking = false;  // a speech line is said once the screen has settled
};
}  // namespace

// With the grid open, the eidolon row keeps off the doll, the grid and the splash art, and nothing
// covers the splash art; the gift counts keep off the buttons under them.
TEST_F(CharacterScreenLayout, NothingSitsOnWhatThePlayerMustSee) {
    Own("Banana", ItemType::Item, 120);
    BuildScreen();
    Dress("Acheron");
    Settle();
    const engine::Rect eidolons = CanvasRect(CharacterPanel::Instance->eidolonsHolder->gameObject);
    const engine::Rect doll = DollArtRect(Doll().gameObject), grid = CanvasRect(CharacterPanel::Instance->charactersPanel->gameObject);
    const engine::Rect splash = CanvasRect(CharacterPanel::Instance->characterSplashArt->gameObject);
    const engine::Rect gifts = CanvasRect(Named("Gifts")), buttons = CanvasRect(Named("OpenCostumeButton"));
    EXPECT_FALSE(Overlap(eidolons, doll)) << Show(eidolons) << " on the doll " << Show(doll);
    EXPECT_FALSE(Overlap(eidolons, grid)) << Show(eidolons) << " on the grid " << Show(grid);
    EXPECT_FALSE(Overlap(eidolons, CanvasRect(CharacterPanel::Instance->closeButton->gameObject))) << "the eidolon row on the grid's close button";
    EXPECT_FALSE(Overlap(eidolons, splash)) << Show(eidolons) << " on the splash art " << Show(splash);
    EXPECT_FALSE(Overlap(gifts, splash)) << "the gifts cover the splash art";
    EXPECT_FALSE(Overlap(eidolons, CanvasRect(CharacterPanel::Instance->currentCharacterName->gameObject))) << "the eidolon row on the name";
    for (auto* count : screenRoot->GetComponentsInChildren<engine::Text>(true))
        if (count->gameObject->name == "Quantity") {
            EXPECT_FALSE(Overlap(CanvasRect(count->gameObject), buttons)) << count->text << " under the Costumes button";
        }
}

// Dressing zooms the doll in beside the picker: it stays on the screen and clear of the picker, and
// it is back in the middle at its own size when the picker closes, also when closed mid-zoom.
TEST_F(CharacterScreenLayout, TheDressedDollStaysInViewAndComesBackWhenThePickerCloses) {
    Own("com.quillfen.loopline.costume.head.items_52", ItemType::Costume);
    BuildScreen();
    Dress("Kafka");
    Settle();
    for (float closeAfter : {3.0f, 0.1f}) {
        SCOPED_TRACE(closeAfter);
        CharacterPanel::Instance->OpenCostumePanel();
        Settle();
        Doll().EquipClothe(Piece("com.quillfen.loopline.costume.head.items_52"), false);
        TickSeconds(closeAfter);
        if (closeAfter > 1) {
            const engine::Rect doll = DollArtRect(Doll().gameObject), picker = CanvasRect(Named("CostumesPanel"));
            EXPECT_GE(doll.x, 0) << "cut at the left edge " << Show(doll);
            EXPECT_FALSE(Overlap(doll, picker)) << Show(doll) << " under the picker " << Show(picker);
            const engine::Rect eidolons = CanvasRect(CharacterPanel::Instance->eidolonsHolder->gameObject);
            EXPECT_FALSE(Overlap(doll, eidolons)) << "the eidolon row on the dressed doll " << Show(eidolons);
        }
        CharacterPanel::Instance->CloseCostumePanel();
        Settle();
        EXPECT_FLOAT_EQ(Doll().rectTransform->localScale.x, 1);
        EXPECT_FLOAT_EQ(Doll().rectTransform->localScale.y, 1);
        EXPECT_FLOAT_EQ(Doll().rectTransform->anchoredPosition.x, 0);
        EXPECT_FLOAT_EQ(Doll().rectTransform->anchoredPosition.y, 0);
    }
}

// A recycled row past the end of the light cone list is put away, not kept listed and tappable.
TEST_F(CharacterScreenLayout, TheLightconeGridKeepsNoRowBeyondItsData) {
    BuildScreen();
    Settle();
    engine::RecycledList* list = CharacterPanel::Instance->gridListView;
    CharacterPanel::Instance->SwitchViewMode(ScrollViewMode::Lightcone, false);
    Tick(3);
    const int rows = list->count();
    ASSERT_GT(rows, 0);
    std::vector<engine::GameObject*> listed;
    for (int i = 0; i < rows; ++i)
        if (engine::GameObject* row = list->CellFor(i)) listed.push_back(row);
    for (auto* row : screenRoot->GetComponentsInChildren<CharacterSlotRow>(false))
        EXPECT_NE(std::find(listed.begin(), listed.end(), row->gameObject), listed.end()) << "a shown row holds no light cones";
    for (int i = rows; i < rows + 3; ++i) EXPECT_EQ(list->CellFor(i), nullptr) << i;
}

namespace {
class CharacterScreenStates : public CharacterScreenLayout, public ::testing::WithParamInterface<ScreenState> {
public:
    using CharacterScreenLayout::Dress;
    using CharacterScreenLayout::Doll;
    using CharacterScreenLayout::Piece;
    using CharacterScreenLayout::Settle;
};

const ScreenState STATES[] = {
    {"GridOpenWithALine", [](CharacterScreenLayout&) {}, true},
    {"GridShutWithALine", [](CharacterScreenLayout&) { CharacterPanel::Instance->ClosePanel(); }, true},
    {"SplashArtBesideTheGrid", [](CharacterScreenLayout&) { CharacterPanel::Instance->SwitchCharacterDisplay(); }},
    {"LightconeBesideTheGrid",
     [](CharacterScreenLayout& t) {
         CharacterPanel::Instance->SwitchViewMode(ScrollViewMode::Lightcone, false);
         static_cast<CharacterScreenStates&>(t).Settle();
         for (CharacterSlotRow* row : CharacterPanel::Instance->Rows())
             if (row->gameObject->activeInHierarchy() && row->slots[0]->itemData) {
                 CharacterSlot::OnCharacterSlotClicked.Invoke(row->slots[0]);
                 break;
             }
     }},
    {"DressingZoomedIn",
     [](CharacterScreenLayout& t) {
         auto& s = static_cast<CharacterScreenStates&>(t);
         CharacterPanel::Instance->OpenCostumePanel();
         s.Settle();
         s.Doll().EquipClothe(s.Piece("com.quillfen.loopline.costume.head.items_52"), false);
     }},
};
}  // namespace

// In every state the screen is laid out so that nothing the player must see lies on anything else:
// the gifts with their counts and names, the buttons row, the speech box, the grid, the doll, the
// splash art, the light cone picture, the costume picker and the eidolons.
TEST_P(CharacterScreenStates, NothingShownLiesOnAnythingElseShown) {
    Own("com.quillfen.loopline.costume.head.items_52", ItemType::Costume);
    OwnEveryGift();
    BuildScreen();
    Dress("Acheron");
    Settle();
    GetParam().stage(*this);
    Settle();
    if (GetParam().speaking) {
        DialogueManager::Instance->SetDialogue("A line long enough to take two lines of the speech box, said over the gifts.");
        Tick(2);
    }

    std::vector<std::pair<std::string, engine::GameObject*>> shown;
    auto add = [&](const std::string& label, engine::GameObject* go) {
        if (Shown(go)) shown.emplace_back(label, go);
    };
    for (GiftButton* gift : Gifts()) add("gift " + gift->giftData->itemID, gift->gameObject);
    for (const char* button : {"OpenCostumeButton", "OpenLightconeSelectButton", "CharacterDisplaySwitchButton"}) add(button, Named(button));
    add("speech box", DialogueManager::Instance->dialogueBox);
    add("grid", CharacterPanel::Instance->charactersPanel->gameObject);
    add("eidolons", CharacterPanel::Instance->eidolonsHolder->gameObject);
    add("name", CharacterPanel::Instance->currentCharacterName->gameObject);
    add("splash art", CharacterPanel::Instance->characterSplashArt->gameObject);
    add("light cone picture", CharacterPanel::Instance->lightconeSplashArt->gameObject);
    add("costume picker", Named("CostumesPanel"));
    add("equipped light cone", CharacterLightconeHandler::Instance->lightconeUI);
    ASSERT_GE(shown.size(), 2u);
    if (Shown(CharacterPanel::Instance->characterCanvasGroup->gameObject)) shown.emplace_back("doll", nullptr);

    auto rectOf = [&](const std::pair<std::string, engine::GameObject*>& e) { return e.second ? CanvasRect(e.second) : DollArtRect(Doll().gameObject); };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect a = rectOf(shown[i]);
        EXPECT_GE(a.x, -0.5f) << shown[i].first << " off the left edge";
        EXPECT_LE(a.x + a.width, 540.5f) << shown[i].first << " off the right edge";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const engine::Rect b = rectOf(shown[j]);
            EXPECT_FALSE(Overlap(a, b)) << shown[i].first << " " << Show(a) << " lies on " << shown[j].first << " " << Show(b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, CharacterScreenStates, ::testing::ValuesIn(STATES), [](const auto& p) { return std::string(p.param.name); });

// Whichever way the doll is moved, the light cone circles the doll, not the place the doll left.
TEST_F(CharacterScreenLayout, TheLightconeOrbitGoesWithTheDoll) {
    Own("lc_night_on_the_milky_way", ItemType::Lightcone);
    BuildScreen();
    Dress("Kafka");
    engine::Settings::SetString("Kafka_Equipped_Lightcone", "lc_night_on_the_milky_way");
    CharacterLightconeHandler::Instance->EquipOldLightcone();
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        if (open) CharacterPanel::Instance->OpenPanel();
        else CharacterPanel::Instance->ClosePanel();
        Settle();
        const engine::Rect doll = CanvasRect(Doll().gameObject);
        const engine::Rect orbit = CanvasRect(CharacterLightconeHandler::Instance->lightconeParticleHandler->gameObject);
        EXPECT_NEAR(orbit.x + orbit.width / 2, doll.x + doll.width / 2, 1);
    }
}

// The controls say what they are: the list switch names the list it brings, each eidolon carries its
// number at a readable size, locked ones look apart from unlocked ones, and every gift has its name.
TEST_F(CharacterScreenLayout, ControlsCarryReadableWords) {
    Own("Cake", ItemType::Item, 2);
    Own("Kafka", ItemType::Character, 3);  // two eidolons unlocked
    BuildScreen();
    Dress("Kafka");
    Settle();
    auto* label = CharacterPanel::Instance->switchScrollViewModeButton->gameObject->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Show light cones");
    CharacterPanel::Instance->switchScrollViewModeButton->Press();
    Tick();
    EXPECT_EQ(label->text, "Show characters");
    EXPECT_GE(label->fontSize, FitTextToBox::MIN_SIZE);

    const auto& eidolons = CharacterPanel::Instance->eidolonButtons;
    ASSERT_EQ(eidolons.size(), 6u);
    for (std::size_t i = 0; i < eidolons.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(eidolons[i]->mark, nullptr);
        EXPECT_EQ(eidolons[i]->mark->text, "E" + std::to_string(i + 1));
        EXPECT_GE(eidolons[i]->mark->fontSize, FitTextToBox::MIN_SIZE);
        EXPECT_TRUE(FitTextToBox::Fits(*eidolons[i]->mark));
        EXPECT_EQ(eidolons[i]->unlocked(), i < 2);
    }
    EXPECT_TRUE(eidolons[0]->image->sprite != eidolons[5]->image->sprite) << "locked and unlocked look alike";
    EXPECT_NE(eidolons[0]->mark->color.r, eidolons[5]->mark->color.r);

    for (GiftButton* gift : Gifts()) {
        ASSERT_NE(gift->giftName, nullptr);
        EXPECT_EQ(gift->giftName->text, gift->giftData->itemName);
        EXPECT_GE(gift->giftName->fontSize, FitTextToBox::MIN_SIZE);
        EXPECT_TRUE(FitTextToBox::Fits(*gift->giftName)) << gift->giftName->text;
    }
}
