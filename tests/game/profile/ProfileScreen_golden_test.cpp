#include <gtest/gtest.h>

#include "game/core/GameData.h"
#include "game/core/ObtainedItem.h"
#include "game/profile/ui/CharacterClotheShowcase.h"
#include "tests/game/profile/ProfileScreenDriver.h"
#include "tests/support/TextAudit.h"

using fakes::FakeReply;

namespace {
// What a player could not read on the screens built so far.
std::vector<std::string> Unreadable() {
    std::vector<std::string> faults = testsupport::TextAudit::TooSmall(14);
    for (auto& f : testsupport::TextAudit::OutOfTheirBox()) faults.push_back(f);
    for (auto& f : testsupport::TextAudit::LowContrastOnButtons(4.5f)) faults.push_back(f);
    return faults;
}
}  // namespace

// The profile viewer's screens, one after another in one run of the real scene.
TEST_F(ProfileScreenTest, MatchTheirGoldens) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    // Seele is owned, in her own outfit with a hat the player put on.
    Record().AddItemObtained(ObtainedItem("Seele", ItemType::Character));
    Record().GetCharacterEquippedClothing("Seele")->clotheIDs.push_back("com.quillfen.loopline.costume.head.items_52");

    OpenProfile();
    Search(UID);
    app->Wait(0.5f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "profile_screen_buttons"));
    EXPECT_EQ(Unreadable(), std::vector<std::string>{});

    Search("800333444");
    app->Wait(0.5f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "profile_card_relic_ranks"));
    EXPECT_EQ(Unreadable(), std::vector<std::string>{});

    ASSERT_TRUE(app->Tap("SwitchView"));
    app->Wait(0.5f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "profile_showcase_outfit"));
    EXPECT_EQ(Unreadable(), std::vector<std::string>{});
}
