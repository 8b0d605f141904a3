/*
 * Stages the collection screen in a set of fixed states and compares each with a stored picture. A
 * row of the table pairs a picture's name with a function that brings the screen into its state,
 * and one parameterised body seeds the random numbers, runs that function, ticks and compares.
 * Stages that need owned items grant them before BuildScreen, and the panels are used through
 * their Instance pointers only after it.
 */
#include <functional>

#include "CollectionFixture.h"
#include "engine/core/Random.h"
#include "game/warp/collection/CostumesPanel.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"

namespace {
// The name serves both as the golden's file name and as the test's suffix, so it must be unique
// and hold only letters, digits and underscores.
struct Shot {
    const char* name;
    // Takes the base fixture because CollectionShots is itself parameterised on Shot and so is
    // declared later; each stage casts back down.
    std::function<void(CollectionTest&)> stage;
};

// The test body reaches the fixture's helpers through this.
class CollectionShots : public CollectionTest, public ::testing::WithParamInterface<Shot> {
public:
    using CollectionTest::BuildScreen;
    using CollectionTest::Doll;
    using CollectionTest::Dress;
    using CollectionTest::Own;
    using CollectionTest::Piece;
    using CollectionTest::Settle;
    using CollectionTest::TickSeconds;
    using CollectionTest::screenRoot;
};

void DressedDoll(CollectionTest& t, const char* character) {
    // The cast is unchecked. It holds because the test body passes *this, which is a
    // CollectionShots.
    auto& s = static_cast<CollectionShots&>(t);
    s.BuildScreen();
    s.Dress(character);
    s.Doll().EquipClothe(s.Piece("com.quillfen.loopline.costume.head.items_52"), true);
    s.Doll().EquipClothe(s.Piece("com.quillfen.loopline.costume.body.items_44"), true);
    CharacterPanel::Instance->ClosePanel();
    s.Settle();
}

const Shot SHOTS[] = {
    {"collection_doll_male_tall", [](CollectionTest& t) { DressedDoll(t, "Caelus"); }},
    {"collection_doll_male_medium", [](CollectionTest& t) { DressedDoll(t, "Arlan"); }},
    {"collection_doll_female_tall", [](CollectionTest& t) { DressedDoll(t, "Kafka"); }},
    {"collection_doll_female_medium", [](CollectionTest& t) { DressedDoll(t, "Stelle"); }},
    {"collection_doll_female_short", [](CollectionTest& t) { DressedDoll(t, "Herta"); }},
    {"collection_character_grid",
     [](CollectionTest& t) {
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("Kafka", ItemType::Character);
         s.Own("Herta", ItemType::Character);
         s.Own("kaeya", ItemType::Character);
         s.BuildScreen();
         s.Settle();
     }},
    {"collection_splash_art",
     [](CollectionTest& t) {
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("Banana", ItemType::Item, 2);
         s.BuildScreen();
         s.Dress("Acheron");
         CharacterPanel::Instance->ClosePanel();
         s.Settle();
         CharacterPanel::Instance->SwitchCharacterDisplay();
         s.Settle();
     }},
    {"collection_costume_picker_head",
     [](CollectionTest& t) {
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("com.quillfen.loopline.costume.head.items_40", ItemType::Costume);
         s.Own("costume-head-toothless", ItemType::Costume);
         s.Own("com.quillfen.loopline.costume.body.items_44", ItemType::Costume);
         s.BuildScreen();
         s.Dress("Kafka");
         CharacterPanel::Instance->OpenCostumePanel();
         CostumesPanel::Instance->filterButtons[0]->Press();
         s.Settle();
     }},
    {"collection_splash_art_beside_grid",
     [](CollectionTest& t) {
         // Unlike collection_splash_art, this stage never calls ClosePanel, so the art is switched
         // in while the panel is still up.
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("Kafka", ItemType::Character, 3);
         s.BuildScreen();
         s.Dress("Kafka");
         s.Settle();
         CharacterPanel::Instance->SwitchCharacterDisplay();
         s.Settle();
     }},
    {"collection_costume_zoomed_in",
     [](CollectionTest& t) {
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("Banana", ItemType::Item, 3);
         s.Own("com.quillfen.loopline.costume.head.items_52", ItemType::Costume);
         s.BuildScreen();
         s.Dress("Kafka");
         CharacterPanel::Instance->OpenCostumePanel();
         s.Settle();
         // Equipped only after the costume panel has opened and settled, and with false where
         // DressedDoll passes true.
         s.Doll().EquipClothe(s.Piece("com.quillfen.loopline.costume.head.items_52"), false);
         s.Settle();
     }},
    {"collection_lightcone_list",
     [](CollectionTest& t) {
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("lc_night_on_the_milky_way", ItemType::Lightcone);
         s.BuildScreen();
         s.Dress("Kafka");
         s.Settle();
         CharacterPanel::Instance->switchScrollViewModeButton->Press();
         s.Settle();
     }},
    {"collection_gift_reaction",
     [](CollectionTest& t) {
         auto& s = static_cast<CollectionShots&>(t);
         s.Own("Banana", ItemType::Item, 3);
         s.Own("Cake", ItemType::Item, 1);
         s.BuildScreen();
         s.Dress("Acheron");
         s.Settle();
         // The button is found by its item id, so the order in which the gifts were spawned does
         // not matter.
         for (GiftButton* b : s.screenRoot->GetComponentInChildren<GiftsPanel>(true)->spawnedGifts)
             if (b->giftData->itemID == "Banana") b->GiftCharacter();
         // A fixed half second instead of Settle: the picture is of a moment in the reaction, so
         // changing this time changes the golden.
         s.TickSeconds(0.5f);
     }},
};
}  // namespace

TEST_P(CollectionShots, MatchesItsGolden) {
    ASSERT_TRUE(screen.ok());
    // Seeded before the stage runs, so whatever it draws at random repeats from run to run,
    // whichever tests ran earlier in the process.
    engine::Random::InitState(7);
    GetParam().stage(*this);
    // One more frame, so that the last change a stage made is drawn before the screen is read.
    Tick();
    // Uses the default limits: a channel may differ by 3, a difference of 4 makes the pixel bad,
    // and a single bad pixel fails the test.
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Collection, CollectionShots, ::testing::ValuesIn(SHOTS), [](const auto& p) { return std::string(p.param.name); });
