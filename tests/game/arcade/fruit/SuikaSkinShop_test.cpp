/*
 * Checks the skin shop: what each entry offers, how a purchase is paid and what choosing a pack
 * changes. An entry shows its price until the pack is in the player's record, then a select
 * button, and a label while the pack is in use. Buying changes the balance and the record in
 * memory, whereas choosing stores the pack's id in the settings, from which the next load of the
 * scene restores it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/FruitSkinButton.h"
#include "game/arcade/fruit/SuikaSkinShop.h"
#include "tests/game/arcade/fruit/SuikaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using DataPersistenceManager = ArcadeDriver::DataPersistenceManager;

class SuikaShop : public SuikaFixture {
protected:
    SuikaSkinShop& Shop() { return *Game().shopPanel; }
    FruitSkinButton& Entry(const std::string& id) {
        for (FruitSkinButton* e : Shop().spawnedSkinButtons)
            if (e->skinPack->skinPackID == id) return *e;
        // The function returns a reference and has no entry to give for an unknown id, so it
        // throws, which fails the test and names the id.
        throw std::runtime_error("no entry " + id);
    }
    // Which of its three controls an entry shows.
    static std::string Shows(const FruitSkinButton& e) {
        // Every visible control adds its word, so an entry wrongly showing two gives a text such
        // as "price select " and matches none of the single answers.
        std::string out;
        if (e.purchaseButton->gameObject->activeSelf()) out += "price ";
        if (e.selectButton->gameObject->activeSelf()) out += "select ";
        if (e.selectedText->activeSelf()) out += "selected ";
        return out;
    }
};

TEST_F(SuikaShop, OpeningStopsTimeAndListsEveryPackWithWhatItShows) {
    ASSERT_TRUE(app.Tap("ShopButton"));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Shop().shopPanel->activeSelf());
    ASSERT_EQ(Shop().spawnedSkinButtons.size(), 3u);
    EXPECT_EQ(Shows(Entry("suika_skinpack_default")), "selected ");
    EXPECT_EQ(Shows(Entry("suika_skinpack_trash")), "price ");
    EXPECT_EQ(Shows(Entry("suika_skinpack_stars")), "price ");
    ASSERT_TRUE(app.Tap("CloseShopButton"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Shop().shopPanel->activeSelf());
}

struct PriceCase {
    std::string pack;
    CurrencyType currency;
    std::string priceText;
};

class SuikaShopPrices : public SuikaShop, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(SuikaShopPrices, BuysWithItsOwnCurrencyAndRefusesAShortBalance) {
    FruitSkinButton& entry = Entry(GetParam().pack);
    const Currency price = entry.skinPack->price;
    ASSERT_EQ(price.currencyType, GetParam().currency);
    EXPECT_EQ(entry.purchaseButton->gameObject->GetComponentInChildren<engine::Text>(true)->text, GetParam().priceText);
    Currency* balance = MoneyManager::Instance->Balance(price.currencyType);

    // One below the price is the highest balance that must be refused, 7999 for the pack that
    // costs 8000. The refusal has to leave the balance, the record and the entry as they were.
    balance->amount = price.amount - 1;
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(Shop().PurchaseSkinPack(entry.skinPack));
        EXPECT_TRUE(log.Contains("Not enough money to buy: " + entry.skinPack->name));
    }
    EXPECT_EQ(balance->amount, price.amount - 1);
    EXPECT_FALSE(app.Record().HasObtainedItem(GetParam().pack));
    EXPECT_EQ(Shows(entry), "price ");

    // A balance equal to the price must be enough and leave exactly 0. This time the purchase goes
    // through the entry's button and not a direct call.
    balance->amount = price.amount;
    ASSERT_TRUE(app.Tap("ShopButton"));
    entry.purchaseButton->Press();
    EXPECT_EQ(balance->amount, 0);
    EXPECT_TRUE(app.Record().HasObtainedItem(GetParam().pack));
    EXPECT_EQ(Shows(entry), "select ");
    EXPECT_EQ(Game().currentSelectedSkin->skinPackID, "suika_skinpack_default") << "a bought pack is not chosen by itself";
    EXPECT_FALSE(SavedFile().HasObtainedItem(GetParam().pack)) << "a purchase waits for the next save point";
}

const PriceCase PRICES[] = {
    {"suika_skinpack_stars", CurrencyType::StellarJade, "8000 <size=30><sprite name=stellar-jade></size>"},
    {"suika_skinpack_trash", CurrencyType::GoldenTrash, "5 <size=30><sprite name=golden-trash></size>"},
};
// The test name is taken from the currency. That works because the two rows use different ones,
// and GoogleTest needs names to be unique within a suite.
INSTANTIATE_TEST_SUITE_P(Packs, SuikaShopPrices, ::testing::ValuesIn(PRICES), [](const auto& i) { return i.param.currency == CurrencyType::GoldenTrash ? "GoldenTrash" : "StellarJade"; });

TEST_F(SuikaShop, ChoosingAPackSwapsEveryFruitTheChartAndTheNextFruitAndARestartKeepsIt) {
    // Ownership is written straight into the record without a purchase, so the entries are
    // refreshed by hand before the select button is used.
    app.Record().AddItemObtained(ObtainedItem("suika_skinpack_stars", ItemType::SuikaSkinPack));
    Shop().RefreshSkins();
    // This fruit is on the board before the switch, which shows that existing sprites are replaced
    // and not just those of later fruits.
    engine::GameObject* onBoard = Place(5, 0);
    app.Wait(0.2f);
    ASSERT_TRUE(app.Tap("ShopButton"));
    Entry("suika_skinpack_stars").selectButton->Press();
    const auto stars = app.Pack("suika_skinpack_stars");
    EXPECT_EQ(Game().currentSelectedSkin, stars);
    EXPECT_EQ(engine::Settings::GetString(SuikaGameManager::SKIN_KEY), "suika_skinpack_stars");
    EXPECT_EQ(onBoard->GetComponent<engine::SpriteRenderer>()->sprite->name, stars->fruitSkins[5].normalSprite);
    // The test does not fix which fruit is in the hand, so the expected sprite is looked up by the
    // index the fruit carries.
    const int held = Hand().currentFruit->GetComponent<FruitInfo>()->fruitIndex;
    EXPECT_EQ(Hand().currentFruit->GetComponent<engine::SpriteRenderer>()->sprite->name, stars->fruitSkins[static_cast<std::size_t>(held)].normalSprite);
    EXPECT_EQ(Game().fruitChart->GetChild(7)->GetComponent<engine::Image>()->sprite->name, stars->fruitSkins[7].normalSprite);
    EXPECT_EQ(FruitSelector::Instance->nextFruitImage->sprite->name,
              stars->fruitSkins[static_cast<std::size_t>(FruitSelector::Instance->nextIndex)].normalSprite);
    EXPECT_EQ(Shows(Entry("suika_skinpack_stars")), "selected ");
    EXPECT_EQ(Shows(Entry("suika_skinpack_default")), "select ");

    // Puts the ownership in the file before the reload, so the stored choice names a pack the
    // player still has.
    ASSERT_TRUE(DataPersistenceManager::instance->SaveToLocal());
    app.Load("Suika");
    EXPECT_EQ(SuikaGameManager::Instance->currentSelectedSkin, stars);
    EXPECT_EQ(FruitSelector::Instance->skinPack, stars);
}

TEST_F(SuikaShop, AStoredPackTheCatalogueLacksLeavesTheDefaultInUseAndStoredAgain) {
    // No pack has this id. The scene must fall back to the default and also overwrite the setting,
    // or the unknown id would still be there at the next start.
    engine::Settings::SetString(SuikaGameManager::SKIN_KEY, "suika_skinpack_gone");
    app.Load("Suika");
    EXPECT_EQ(SuikaGameManager::Instance->currentSelectedSkin->skinPackID, "suika_skinpack_default");
    EXPECT_EQ(engine::Settings::GetString(SuikaGameManager::SKIN_KEY), "suika_skinpack_default");
}

}  // namespace
