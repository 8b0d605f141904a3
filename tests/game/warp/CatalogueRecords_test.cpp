/*
 * Pins down the plain data records behind the catalogue and the banners: the default fitting table
 * of a clothing piece, the lookups of a clothing group, draws from an item pool with exceptions,
 * and the reset of a pity record. The records are built by hand with small helpers and need no
 * scene. Draws use a fixed seed, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Random.h"
#include "game/catalogue/BannerItemPool.h"
#include "game/warp/BannerProgress.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"
#include "tests/support/LogCapture.h"

namespace {

struct FitCase {
    BodyType body;
    ClotheType slot;
    engine::Vector2 scale;
    engine::Vector2 offset;
    float rotationZ;
};

class DefaultFitting : public ::testing::TestWithParam<FitCase> {};

// The piece is default-built, so the lookup works on the built-in table alone. The last two cases
// expect the neutral fit: scale 1, no offset and no turn.
TEST_P(DefaultFitting, LooksUpTheRowOrANeutralOne) {
    const auto& c = GetParam();
    const CharacterClothing piece;
    const auto row = piece.GetClothingSizeSettings(c.body, c.slot);
    EXPECT_EQ(row.scaleFactor, c.scale);
    EXPECT_EQ(row.offset, c.offset);
    EXPECT_FLOAT_EQ(row.rotation.z, c.rotationZ);
    EXPECT_FLOAT_EQ(row.rotation.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultFitting,
                         ::testing::Values(FitCase{BodyType::MaleTall, ClotheType::Leg, {1, 1}, {-2, 0}, 2},
                                           FitCase{BodyType::FemaleShort, ClotheType::Head, {0.8f, 0.8f}, {0, -62}, 0},
                                           FitCase{BodyType::FemaleMedium, ClotheType::BodyBack, {1, 0.85f}, {0, -19.5f}, 0},
                                           FitCase{BodyType::MaleTallDark, ClotheType::Body, {1, 1}, {0, 0}, 0},
                                           FitCase{BodyType::FemaleTall, ClotheType::Shoes, {1, 1}, {0, 0}, 0}));

TEST(CharacterClothing, StartsWithTheTwentyRowTable) {
    const CharacterClothing piece;
    EXPECT_EQ(piece.clothingSizeSettings.size(), 20u);
    EXPECT_EQ(piece.itemType, ItemType::Costume);
}

std::shared_ptr<CharacterClothing> Piece(const std::string& id, ClotheType slot) {
    auto p = std::make_shared<CharacterClothing>();
    p->itemID = id;
    p->type = slot;
    return p;
}

// The cape hangs on the coat as a side piece and is not in the group's own list. The search by id
// goes down to it, while the searches by pointer and by slot see only the listed pieces.
TEST(ClothingGroup, SearchesSidePiecesByIdButNotByRecord) {
    auto cape = Piece("cape", ClotheType::BodyBack);
    auto coat = Piece("coat", ClotheType::Body);
    coat->sideClothings.push_back(cape);
    ClothingGroup pack;
    pack.clothes = {coat, Piece("hat", ClotheType::Head), Piece("hat2", ClotheType::Head)};
    EXPECT_TRUE(pack.HasClothe("cape"));
    EXPECT_FALSE(pack.HasClothe(cape.get()));
    EXPECT_TRUE(pack.HasClothe(coat.get()));
    EXPECT_FALSE(pack.HasClothe("shoe"));
    // With two head pieces in the group, the first in list order wins.
    EXPECT_EQ(pack.GetClotheOfType(ClotheType::Head)->itemID, "hat");
    EXPECT_FALSE(pack.HasClotheOfType(ClotheType::BodyBack));
    EXPECT_EQ(pack.GetClotheOfType(ClotheType::Shoes), nullptr);
}

std::shared_ptr<Item> MakeItem(const std::string& id) {
    auto i = std::make_shared<Item>();
    i->itemID = id;
    return i;
}

// One exception takes out one of the two featured entries, leaving {featured, other}, so both ids
// still turn up. Naming the item twice takes out both entries, and then only other can be drawn.
TEST(BannerItemPool, ExceptionsRemoveOnlyTheFirstOccurrence) {
    auto featured = MakeItem("featured");
    auto other = MakeItem("other");
    BannerItemPool pool;
    pool.pool = {featured, featured, other};
    engine::Random::InitState(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[pool.GetRandomFromPool(featured.get())->itemID];
    EXPECT_GT(seen["featured"], 0);
    EXPECT_GT(seen["other"], 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pool.GetRandomFromPool(std::vector{featured, featured})->itemID, "other");
}

TEST(BannerItemPool, EmptyDrawWarnsAndGivesNothing) {
    testsupport::LogCapture log;
    auto only = MakeItem("only");
    BannerItemPool pool;
    pool.pool = {only};
    // The exception removes the sole entry, so the draw meets an empty list and must return null
    // instead of picking an index.
    EXPECT_EQ(pool.GetRandomFromPool(only.get()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The list is null or empty."));
    EXPECT_EQ(BannerItemPool{}.GetRandomFromPool(), nullptr);
}

TEST(BannerProgress, ResetClearsCountersAndFlags) {
    // Counters and flags all start away from their cleared values, so a field left out of the
    // reset shows. The warp type says which record this is and is kept.
    BannerProgress p{12, 7, true, true, WarpType::LightconeWarp};
    p.ResetProgress();
    EXPECT_EQ(p.fiveStarPityCounter, 0);
    EXPECT_EQ(p.fourStarPityCounter, 0);
    EXPECT_FALSE(p.guaranteedLimitedFiveStar);
    EXPECT_FALSE(p.guaranteedLimitedFourStar);
    EXPECT_EQ(p.warpType, WarpType::LightconeWarp);
}

}  // namespace
