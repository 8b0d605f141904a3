/*
 * Checks the card-face helpers from two sides: the sprite names they build must match PNG files in
 * the content pack, and their names and texts must match exact literals. Tests that need decks,
 * jokers or run levels take them from the CardGameTest fixture, where changing the game state and
 * asking again must change the text. The rest build cards by hand and need no running game. The
 * last test covers the colour of the level label in a run info row.
 */
#include "game/cards/ui/CardFaces.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/ui/Text.h"
#include "game/cards/BalatroShopManager.h"
#include "game/cards/ui/RunInfoSlot.h"
#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
// The helpers return names relative to the sprites folder and without an extension, so both are
// added here before the disk is asked.
bool InPack(const std::string& sprite) {
    return std::filesystem::exists(engine::Files::ContentPath() + "/sprites/" + sprite + ".png");
}
}  // namespace

// Walks the live catalogues instead of a list of names, so a card added without art fails here.
// EXPECT keeps the loops going, and one run names every missing face.
TEST_F(CardGameTest, EveryCardOfTheCataloguesHasAFaceInTheContentPack) {
    for (const auto& c : DeckManager::CreateFullNormalDeck()) EXPECT_TRUE(InPack(CardFaces::NormalSpriteName(c))) << c.ToString();
    for (const auto& j : jokers.AvailableJokers()) EXPECT_TRUE(InPack(CardFaces::JokerSpriteName(j.name))) << j.name;
    for (const auto& t : deck.tarotCardDeck) EXPECT_TRUE(InPack(CardFaces::TarotSpriteName(t.name))) << t.name;
    for (const auto& p : deck.planetDeck) EXPECT_TRUE(InPack(CardFaces::PlanetSpriteName(p.name))) << p.name;
    for (const auto& p : BalatroShopManager::CreatePackTable()) EXPECT_TRUE(InPack(CardFaces::PackSpriteName(p))) << p.description;
    // Runs over the enum by number, so an enhancement added past 8 is not covered until this bound
    // is raised.
    for (int e = 1; e <= 8; ++e) EXPECT_TRUE(InPack(CardFaces::EnhancementSpriteName(static_cast<CardEnhancement>(e)))) << e;
    for (const char* blind : {"blind_small", "blind_big", "boss_hook", "boss_psychic", "dollar"}) EXPECT_TRUE(InPack(std::string("cards/") + blind)) << blind;
}

TEST(CardFacesNames, FollowTheirKindsRules) {
    EXPECT_EQ(CardFaces::NormalSpriteName(cardtest::Parse("AH")), "cards/H-A");
    // Card notation puts rank before suit and writes ten as T, while the sprite name puts suit
    // first and spells out 10: TS becomes S-10.
    EXPECT_EQ(CardFaces::NormalSpriteName(cardtest::Parse("TS")), "cards/S-10");
    EXPECT_EQ(CardFaces::NormalSpriteName(cardtest::Parse("QD")), "cards/D-Q");
    // Joker names lose their space and capitals, but the enhancement name below keeps its capitals
    // and loses only the underscore.
    EXPECT_EQ(CardFaces::JokerSpriteName("Delayed Gratification"), "cards/joker/delayedgratification");
    EXPECT_EQ(CardFaces::PlanetSpriteName("Mercury"), "cards/planet/mercury");
    EXPECT_EQ(CardFaces::PackSpriteName(BoosterPack(PackName::Buffoon, BoosterPacksType::Mega, 1, 8, "")), "cards/pack/buffoonmega");
    EXPECT_EQ(CardFaces::EnhancementSpriteName(CardEnhancement::Lucky_Card), "cards/enhancement/LuckyCard");
    EXPECT_EQ(CardFaces::EnhancementSpriteName(CardEnhancement::None), "");
}

TEST_F(CardGameTest, JokerDescriptionsCarryTheirLiveValues) {
    struct Case {
        const char* joker;
        int handsPlayed;
        int handsLeft;
        const char* suffix;
    } cases[] = {
        {"Loyalty Card", 0, 4, " Remaining: 0"},  {"Loyalty Card", 6, 4, " Remaining: 0"}, {"Loyalty Card", 12, 4, " Remaining: 0"},
        {"Loyalty Card", 1, 4, " Remaining: 5"},  {"Green PaiPai", 1, 3, " Currently: +2 multi"},
        {"Green PaiPai", 5, 3, " Currently: +1 multi"},  // more hands played than left
        {"Blue PaiPai", 0, 4, " Currently: +104 chips"},
    };
    for (const auto& c : cases) {
        // JokerText reads both counters from the game, so each row writes both and inherits
        // nothing from the row before. With Loyalty Card, 1 hand played leaves 5 remaining, while
        // 0, 6 and 12 all give 0.
        game.handsPlayed = c.handsPlayed;
        game.playerHands = c.handsLeft;
        const JokerCard& j = *jokers.GetJoker(c.joker);
        EXPECT_EQ(CardFaces::JokerText(j, game), j.description + c.suffix) << c.joker << " " << c.handsPlayed;
    }
    // A joker without a live value returns its description unchanged, with no suffix.
    const JokerCard& plain = *jokers.GetJoker("PaiPai");
    EXPECT_EQ(CardFaces::JokerText(plain, game), plain.description);
}

TEST_F(CardGameTest, APlanetDescribesItsHandsCurrentLevel) {
    const CardId id = deck.table.Spawn(deck.planetDeck[1], CardZone::Offers);  // Mercury
    EXPECT_EQ(CardFaces::Describe(*deck.table.Get(id), game).text.substr(0, 7), "(Lv.1) ");
    // The level belongs to the run, not to the card: raising Pair after the planet was spawned
    // changes what the same card says. The prefix "(Lv.1) " is the seven characters cut out above.
    deck.FindRun(RunType::Pair)->level = 2;
    const auto d = CardFaces::Describe(*deck.table.Get(id), game);
    EXPECT_EQ(d.rarity, "Planet");
    EXPECT_EQ(d.text, "(Lv.2) " + deck.planetDeck[1].description);
}

TEST(CardFacesModifiers, ALongPressDescribesEnhancementAndEditionOnly) {
    NormalCard plain = cardtest::Parse("5H");
    EXPECT_EQ(CardFaces::ModifierText(plain), "");
    NormalCard lucky = plain;
    lucky.enhancement = CardEnhancement::Lucky_Card;
    lucky.edition = CardEditon::Foil;
    // The text is compared exactly, including the space after the first line break and the missing
    // one before +50. Each section ends in a line break, which lets enhancement and edition simply
    // follow one another.
    EXPECT_EQ(CardFaces::ModifierText(lucky),
              "Enhancement: Lucky Card\n1 in 5 chance for +20 Mult \n 1 in 15 chance to win $20\nEdition: Foil+50 Chips\n");
}

TEST(CardFacesPriceTags, OnlyCardsThatCostSomethingToTakeShowOne) {
    Card offer;
    offer.payload = JokerCard("PaiPai", "", 2, CardRarity::Common, JokerType::Multiplier, ActivationType::Independent);
    EXPECT_TRUE(CardFaces::HasPriceTag(offer));
    offer.isFree = true;
    EXPECT_FALSE(CardFaces::HasPriceTag(offer));
    Card pack;
    pack.payload = BalatroShopManager::CreatePackTable()[0];
    EXPECT_TRUE(CardFaces::HasPriceTag(pack));
    // Either flag hides the tag: isFree did so for the joker, isBought does so for the pack.
    pack.isBought = true;
    EXPECT_FALSE(CardFaces::HasPriceTag(pack));
    Card playing;
    playing.payload = cardtest::Parse("KH");
    EXPECT_FALSE(CardFaces::HasPriceTag(playing));
}

TEST(RunInfoSlotRow, LevelsTwoToFiveAreColouredAndOthersKeepTheTemplate) {
    engine::GameObject go("Row");
    auto* slot = go.AddComponent<RunInfoSlot>();
    engine::GameObject levelObject("Level");
    auto* level = levelObject.AddComponent<engine::Text>();
    slot->runLevel = level;
    const engine::Color templateColour = level->color;
    struct Case {
        int level;
        engine::Color colour;
    } cases[] = {{1, templateColour}, {2, {0, 0, 1, 1}}, {3, {0, 1, 0, 1}}, {5, {1, 0, 0, 1}}, {6, templateColour}};
    for (const auto& c : cases) {
        // Setup leaves the colour alone for levels 1 and 6, so it must be reset first. Otherwise
        // the level 6 row would still show the red set for level 5.
        level->color = templateColour;
        slot->Setup("Pair", c.level, "10", "2", 3);
        EXPECT_EQ(level->text, "Lv." + std::to_string(c.level));
        EXPECT_EQ(level->color.r, c.colour.r) << c.level;
        EXPECT_EQ(level->color.g, c.colour.g) << c.level;
        EXPECT_EQ(level->color.b, c.colour.b) << c.level;
    }
}
