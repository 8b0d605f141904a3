#include <algorithm>
#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "engine/ui/RecycledList.h"
#include "game/warp/collection/CharacterSlotRow.h"
#include "game/warp/collection/CostumesPanel.h"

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

class CharacterScreenLayout : public CollectionTest {
protected:
    engine::GameObject* Named(const std::string& name) { return engine::SceneManager::Find(name); }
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
