/*
 * Enters the slot machine through the play-mode panel and checks rolls, refusals, refunds and the
 * prize of each tier. A roll takes its jade at once, runs for a while with isRolling set, and
 * gives its prize or returns the jade when it ends. Tests that need a certain outcome either
 * replace the reward table or call GetRewardForTier directly, which leaves out both the roll and
 * its chance.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/arcade/slots/SlotMachineHandler.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/game/scenes/MainSceneQueries.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

using namespace mainscene;

namespace {

class SlotMachine : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        ASSERT_TRUE(app.Tap("OpenPlayMode"));
        app.Wait(0.5f);
        // Read before PlayButton is tapped, so a test can compare it with the balance after the
        // entry ticket was taken.
        tickets = Money().MiniGameTicket.amount;
        ASSERT_TRUE(app.Tap("SlotMachineButton"));
        ASSERT_TRUE(app.Tap("PlayButton"));
        app.Wait(0.5f);
        ASSERT_TRUE(Shown("SlotMachinePanel"));
        slots = engine::SceneManager::FindObjectOfType<SlotMachineHandler>();
        ASSERT_NE(slots, nullptr);
    }
    // Leaves no costume to win, which pushes the second tier on to its other prize.
    void OwnEveryCostume() {
        for (const auto& piece : AssetsManager::Instance->GetAllValidNonDefaultClothes())
            Record().AddItemObtained(ObtainedItem(piece->itemID, ItemType::Costume));
    }
    int tickets = 0;
    SlotMachineHandler* slots = nullptr;
};
}  // namespace

TEST_F(SlotMachine, ARollFromThePlayModePanelLightsUpToItsPrizeWithTheButtonsClosed) {
    EXPECT_EQ(Money().MiniGameTicket.amount, tickets - 1) << "one ticket to enter";
    Money().stellarJade.amount = 5000;
    ASSERT_TRUE(app.Tap("RollButton"));
    EXPECT_EQ(Money().stellarJade.amount, 5000 - slots->stellarJadeRequired);
    ASSERT_TRUE(slots->isRolling);
    app.Wait(1);
    EXPECT_FALSE(slots->rollButton->interactable);
    EXPECT_FALSE(slots->closeButton->interactable);
    // The result of the tap is ignored on purpose: the button is not interactable now, and what
    // counts is that the panel is still there afterwards.
    app.Tap("CloseSlotMachine");
    app.Wait(0.5f);
    EXPECT_TRUE(Shown("SlotMachinePanel")) << "the panel stays while the roll runs";
    int lit = 0;
    // A tier is lit when its cover is fully transparent, so covers with an alpha of 0 are counted.
    for (engine::Image* cover : slots->rewardTierCovers) lit += cover->color.a == 0 ? 1 : 0;
    EXPECT_EQ(lit, 1) << "one cover is lit at a time";
    ASSERT_TRUE(app.WaitFor([&] { return !slots->isRolling; }, 20));
    app.Tick();
    EXPECT_TRUE(slots->rollButton->interactable);
    EXPECT_TRUE(Shown("PreviewPanel") || Shown("Reveal")) << "the prize is shown";
}

TEST_F(SlotMachine, WithoutEnoughJadeARollChangesNothing) {
    // One below the cost, the highest balance that must still be refused.
    Money().stellarJade.amount = slots->stellarJadeRequired - 1;
    // A copy and not a reference, so it keeps the items as they were before the tap.
    const GameData before = Record();
    ASSERT_TRUE(app.Tap("RollButton"));
    app.Wait(0.5f);
    EXPECT_FALSE(slots->isRolling);
    EXPECT_EQ(Money().stellarJade.amount, slots->stellarJadeRequired - 1);
    EXPECT_EQ(Record().obtainedItems, before.obtainedItems);
    EXPECT_FALSE(Shown("PreviewPanel"));
}

TEST_F(SlotMachine, ATableThatReachesNoTierTakesNoJade) {
    // The pairs hold a tier and its chance. With every chance at 0 no tier can come up, and the
    // roll must be refused before it takes jade.
    slots->slotMachineRewards = {{1, 0}, {2, 0}, {3, 0}};
    Money().stellarJade.amount = 5000;
    ASSERT_TRUE(app.Tap("RollButton"));
    EXPECT_FALSE(slots->isRolling);
    EXPECT_EQ(Money().stellarJade.amount, 5000);
}

TEST_F(SlotMachine, TierOneGivesTheNursePackThenAGoldenSlime) {
    ASSERT_TRUE(slots->GetRewardForTier(1));
    EXPECT_TRUE(Record().HasObtainedItem(SlotMachineHandler::TIER1_BODY));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "You've obtained a costume!");
    const int slime = Money().goldenTrash.amount;
    // The costume is owned after the first call, so the same tier now pays one golden trash
    // instead.
    ASSERT_TRUE(slots->GetRewardForTier(1));
    EXPECT_EQ(Money().goldenTrash.amount, slime + 1);
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "You've obtained a golden slime <sprite name=golden-trash>!");
}

TEST_F(SlotMachine, TierTwoGivesAMissingCostumeOrAFourStarCharacterWhenNoneIsLeft) {
    const int costumes = Record().GetNumerOfObtainedCostumes();
    ASSERT_TRUE(slots->GetRewardForTier(2));
    EXPECT_EQ(Record().GetNumerOfObtainedCostumes(), costumes + 1);
    OwnEveryCostume();
    const int characters = Record().GetNumerOfObtainedCharacters();
    // With every costume owned the same tier turns to a character; the count grows by one and the
    // reveal opens.
    ASSERT_TRUE(slots->GetRewardForTier(2));
    EXPECT_EQ(Record().GetNumerOfObtainedCharacters(), characters + 1);
    EXPECT_TRUE(Shown("Reveal"));
}

TEST_F(SlotMachine, TierThreeGivesASnackAndASecondCopyRaisesItsQuantity) {
    // Seven prizes among three ids must repeat at least one of them, so the sum of quantities
    // reaches 7 only if a second copy is added to the first. An id that was not drawn gives null
    // and is skipped.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(slots->GetRewardForTier(3));
    int total = 0;
    for (const char* id : {"Banana", "Flower", "Trash"})
        if (ObtainedItem* item = Record().GetObtainedItem(id)) total += item->quantity;
    EXPECT_EQ(total, 7);
}

TEST_F(SlotMachine, APrizeThatCannotBeGivenRefundsTheRoll) {
    OwnEveryCostume();
    // Every costume is owned and no four-star character is left to draw, so the second tier has
    // nothing to give. The table below then makes sure that this tier comes up.
    std::erase_if(AssetsManager::Instance->characters, [](const auto& c) { return c->rarity == 4; });
    slots->slotMachineRewards = {{1, 0}, {2, 100}, {3, 0}};
    Money().stellarJade.amount = 5000;
    ASSERT_TRUE(app.Tap("RollButton"));
    // The jade is taken first and given back only when the roll has ended without a prize, so the
    // balance goes from 5000 down by the cost and back to 5000.
    EXPECT_EQ(Money().stellarJade.amount, 5000 - slots->stellarJadeRequired);
    ASSERT_TRUE(app.WaitFor([&] { return !slots->isRolling; }, 20));
    EXPECT_EQ(Money().stellarJade.amount, 5000);
}
