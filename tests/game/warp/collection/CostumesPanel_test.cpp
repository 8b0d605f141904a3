/*
 * Checks what the costume picker offers for a slot, which choice it marks as selected and how it
 * reacts to clicks and new costumes. The tests filter to one slot, read the spawned buttons back
 * as ids and compare them in order. The choice of wearing nothing has no id of its own, so the
 * helpers give it the marker "<empty>".
 */
#include "game/warp/collection/CostumesPanel.h"

#include "CollectionFixture.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/warp/collection/CostumeButton.h"

namespace {
class CostumePicker : public CollectionTest {
protected:
    CostumesPanel& Picker() { return *CostumesPanel::Instance; }
    std::vector<std::string> Offered() {
        std::vector<std::string> ids;
        // The empty flag is tested first, so costume is never read on the empty choice.
        for (CostumeButton* b : Picker().currentSpawnedCostumes) ids.push_back(b->isEmptyCostume ? "<empty>" : b->costume->itemID);
        return ids;
    }
    // Returns null for a piece that isn't listed, which the grant test relies on.
    CostumeButton* ButtonFor(const std::string& id) {
        for (CostumeButton* b : Picker().currentSpawnedCostumes)
            if ((b->isEmptyCostume ? "<empty>" : b->costume->itemID) == id) return b;
        return nullptr;
    }
};
using V = std::vector<std::string>;
}  // namespace

// Kafka's own head piece is listed although the test never grants it, the body piece is left out,
// and the toothless hat comes before items_40 although it was granted later.
TEST_F(CostumePicker, OffersTheEmptyChoiceTheOwnPieceAndOwnedPiecesOfTheSlotShopPiecesFirst) {
    Own("com.quillfen.loopline.costume.head.items_40", ItemType::Costume);
    Own("costume-head-toothless", ItemType::Costume);
    Own("com.quillfen.loopline.costume.body.items_44", ItemType::Costume);
    BuildScreen();
    Dress("Kafka");
    Picker().FilterCostumes(ClotheType::Head);
    EXPECT_EQ(Offered(), (V{"<empty>", "kafka.head", "costume-head-toothless", "com.quillfen.loopline.costume.head.items_40"}));
    EXPECT_TRUE(ButtonFor("kafka.head")->isSelected());
    EXPECT_FALSE(ButtonFor("<empty>")->isSelected());
    EXPECT_FALSE(Picker().emptyText->gameObject->activeSelf());

    ButtonFor("costume-head-toothless")->OnClicked();
    EXPECT_TRUE(Doll().HasClotheEquipped(Piece("costume-head-toothless").get()));
    EXPECT_TRUE(ButtonFor("costume-head-toothless")->isSelected());
    EXPECT_FALSE(ButtonFor("kafka.head")->isSelected());
    EXPECT_EQ(engine::Analytics::Recorded().back().name, "costume_button_clicked");

    // Picking the empty choice takes the head piece off, leaving the slot null.
    ButtonFor("<empty>")->OnClicked();
    EXPECT_EQ(Doll().GetEquippedClotheOfType(ClotheType::Head), nullptr);
    EXPECT_TRUE(ButtonFor("<empty>")->isSelected());
}

TEST_F(CostumePicker, ASlotWithNothingToOfferShowsOnlyTheEmptyChoiceAndItsText) {
    BuildScreen();
    Dress("Kafka");
    Picker().FilterCostumes(ClotheType::Glasses);
    EXPECT_EQ(Offered(), (V{"<empty>"}));
    EXPECT_TRUE(Picker().emptyText->gameObject->activeSelf());
}

TEST_F(CostumePicker, ACostumeGrantedWhileOpenIsListedAtOnce) {
    BuildScreen();
    Dress("Kafka");
    CharacterPanel::Instance->OpenCostumePanel();
    // Filters to the slot of the coming costume; the null check that follows shows it isn't listed
    // beforehand.
    Picker().FilterCostumes(ClotheType::Body);
    EXPECT_EQ(ButtonFor("costume-body-butler"), nullptr);
    // No Tick follows, so the list has to be updated within this call.
    assets->AquireCostumes(assets->GetClothingGroupByID("costume_pack_butler").get());
    EXPECT_NE(ButtonFor("costume-body-butler"), nullptr);
}
