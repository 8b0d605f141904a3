/*
 * Tests the list of UIDs and nicknames kept as JSON text under one settings key, and the "uid
 * (nickname)" text form of an entry. The fixture creates the cache component on first use and
 * hands out the same one afterwards. Tests compare the raw stored string as well as the entries
 * read back, so the stored format itself is pinned.
 */
#include "game/profile/MihomoUIDCache.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

namespace {
class MihomoUIDCacheTest : public ::testing::Test {
protected:
    // Settings are static, so values still in memory from an earlier test are dropped for those in
    // this test's folder.
    void SetUp() override { engine::Settings::Reload(); }
    // Runs before the members are destroyed, so the scene objects, the cache among them, go while
    // runtime still exists.
    void TearDown() override { engine::SceneManager::UnloadAll(); }
    MihomoUIDCache& Cache() {
        if (!cache) cache = engine::CreateGameObject("Cache")->AddComponent<MihomoUIDCache>();
        return *cache;
    }
    static std::string Stored() { return engine::Settings::GetString(MihomoUIDCache::UID_CACHE_KEY); }

    testsupport::TempDataDir dir;
    engine::Runtime runtime;
    MihomoUIDCache* cache = nullptr;
};
}  // namespace

TEST_F(MihomoUIDCacheTest, KeepsEntriesInOrderAsCompactJsonAcrossARestart) {
    Cache().AddCache("800123456", "Stelle");
    Cache().AddCache("800654321", "Nova (alt)");
    EXPECT_EQ(Stored(), R"j([{"uid":"800123456","userNickname":"Stelle"},{"uid":"800654321","userNickname":"Nova (alt)"}])j");

    engine::Settings::Reload();  // what a new run reads from the settings file
    const auto entries = Cache().GetCache();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].uid, "800123456");
    EXPECT_EQ(entries[1].userNickname, "Nova (alt)");

    Cache().ClearCache();
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(Cache().GetCache().empty());
}

TEST_F(MihomoUIDCacheTest, ARepeatedUidOrAFullCacheLeavesTheStoredTextAsItWas) {
    // Seven UIDs, 800000000 to 800000006, fill the list. A repeat of the first keeps its old
    // nickname, and the new 800000009 is dropped; neither pushes out an entry.
    for (int i = 0; i < 7; ++i) Cache().AddCache("80000000" + std::to_string(i), "p" + std::to_string(i));
    const std::string full = Stored();
    Cache().AddCache("800000000", "again");
    EXPECT_EQ(Stored(), full);
    Cache().AddCache("800000009", "eighth");
    EXPECT_EQ(Stored(), full);
    EXPECT_EQ(Cache().GetCache().size(), 7u);
}

TEST_F(MihomoUIDCacheTest, ADamagedStoreGivesAnEmptyListWithAWarning) {
    testsupport::LogCapture log;
    // Three kinds of damage: text that does not parse, an object where the list belongs, and a
    // number where the uid has to be text.
    for (const char* damaged : {"not json", R"({"uid":"1"})", R"([{"uid":1}])"}) {
        engine::Settings::SetString(MihomoUIDCache::UID_CACHE_KEY, damaged);
        EXPECT_TRUE(Cache().GetCache().empty()) << damaged;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Error when deserializing cached UID: "));
}

struct TextForm {
    const char* text;
    const char* uid;
    const char* nickname;
};
class CachedUIDTextTest : public ::testing::TestWithParam<TextForm> {};

TEST_P(CachedUIDTextTest, ReadsTheUidBeforeTheBlankAndTheNicknameInBrackets) {
    const auto entry = CachedUID::FromString(GetParam().text);
    EXPECT_EQ(entry.uid, GetParam().uid);
    EXPECT_EQ(entry.userNickname, GetParam().nickname);
}

// The nickname runs from the first opening bracket to the first closing one, so "(a (b) c)" gives
// "a (b". Without a blank the whole text is the UID and the nickname is empty.
INSTANTIATE_TEST_SUITE_P(Texts, CachedUIDTextTest,
                         ::testing::Values(TextForm{"800123456 (Stelle)", "800123456", "Stelle"},
                                           TextForm{"800123456 ()", "800123456", ""},
                                           TextForm{"800123456 (a (b) c)", "800123456", "a (b"},
                                           TextForm{"800123456", "800123456", ""}));

TEST(CachedUID, TextFormRoundTrips) {
    const CachedUID entry{"800123456", "Stelle"};
    EXPECT_EQ(entry.ToString(), "800123456 (Stelle)");
    EXPECT_EQ(CachedUID::FromString(entry.ToString()).uid, entry.uid);
}
