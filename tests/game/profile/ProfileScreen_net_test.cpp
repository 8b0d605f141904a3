/*
 * Runs the profile screen inside the game's own scene against a fake profile service. A test files
 * a canned reply under a UID, opens the screen and searches for that UID, then reads back what the
 * fetch left behind: the button row, the character card, the saved list of UIDs and the requests
 * the service saw. Replies have to be filed before the search that uses them. Most state hangs off
 * the one manager and its one card, which are reused from search to search, so many tests look up
 * two profiles in a row to catch figures left over from the first. The last test builds its own
 * app, because it has to act before the catalogue has loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/ServiceSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/profile/MihomoUIDCache.h"
#include "game/profile/RelicSubStatUI.h"
#include "game/profile/ui/ArtifactSubstatUI.h"
#include "game/profile/ui/ArtifactUI.h"
#include "game/profile/ui/RelicUI.h"
#include "game/catalogue/Character.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/core/ui/ContentSprites.h"
#include "tests/game/profile/ProfileScreenDriver.h"
#include "tests/support/TextAudit.h"

using fakes::FakeReply;

namespace {
std::string Text(const engine::Text* t) { return t ? t->text : std::string("<none>"); }
}  // namespace

TEST_F(ProfileScreenTest, AProfileGivesOneButtonPerCharacterInReplyOrderAndTheFirstCard) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    OpenProfile();
    Search(UID);

    // One search must cost exactly one request. The count is an ASSERT because the next lines
    // index requests[0].
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/uid/800123456");
    EXPECT_EQ(requests[0].Header("User-Agent"), "ZippyTwirler-800123456");

    // Seele, the player's own Stelle, and Kafka: their art on the buttons, in that order.
    ASSERT_EQ(ActiveButtons(), 3);
    const char* arts[] = {"character/seele", "character/stelle", "character/kafka"};
    for (int i = 0; i < 3; ++i) {
        // The art sits on the button's first child, not on the button itself, so a new child
        // placed ahead of it would make this read the wrong object.
        auto* art = Button(i)->GetChild(0)->GetComponent<engine::Image>();
        EXPECT_EQ(art->sprite, ContentSprites::Get(arts[i])) << i;
    }
    EXPECT_TRUE(Manager().characterCardPanel->activeSelf());
    ASSERT_NE(Card().currentCharacter, nullptr);
    EXPECT_EQ(Card().currentCharacter->itemID, "Seele");
    // Zero means no show of the busy overlay is still outstanding once the search is over.
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
    EXPECT_FALSE(Manager().emptyProfileNotice->gameObject->activeSelf());

    // The parsed profile is written back out, every field under its key.
    const auto dump = engine::Files::ReadText(dir.File("serialize.json"));
    // The text is dereferenced on the next line, so a file that was not written has to end the
    // test here.
    ASSERT_TRUE(dump);
    const auto json = nlohmann::json::parse(*dump);
    EXPECT_EQ(json["playerInfo"]["nickname"], "Stelle");
    EXPECT_TRUE(json["avatarInfoList"][0].contains("relic_sets"));

    // The UID joins the list of earlier ones, with the profile's nickname.
    EXPECT_EQ(Manager().inputHandler->GetUIDOptions(),
              (std::vector<std::string>{"Select previous UID...", "800123456 (Stelle)", "Clear all"}));
}

TEST_F(ProfileScreenTest, ASecondProfileReplacesTheButtonsAndATapOpensThatCharactersCard) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    OpenProfile();
    Search(UID);
    ASSERT_EQ(ActiveButtons(), 3);
    Search("800333444");
    // Two, not five: the second profile's buttons take the place of the first three, and the one
    // left over must not stay active.
    ASSERT_EQ(ActiveButtons(), 2);
    EXPECT_EQ(Card().currentCharacter->itemID, "Seele");

    // The unknown character: the fallback's art and card, with "-" for what the reply leaves out.
    TapOn(Button(1));
    EXPECT_EQ(Card().currentCharacter->itemID, "Stelle");
    EXPECT_EQ(Text(Card().characterName), "Stelle   <color=yellow>Level -");
    EXPECT_EQ(Text(Card().basicATKLevel), "3");
    EXPECT_EQ(Text(Card().skillLevel), "-");
    EXPECT_EQ(Text(Card().ultimateLevel), "-");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Couldn't find a character with matching ID: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find character with name: "));
    // Two relics of a set the name table lacks show its hash; without rated relics the tiles show.
    EXPECT_EQ(Text(Card().ArtifactName1), "424242 x 2");
    EXPECT_FALSE(Card().Artifact2->activeSelf());
    EXPECT_TRUE(Card().ArtifactUIHolder->activeSelf());
    EXPECT_FALSE(Card().relicSlotsHolder->activeSelf());
    auto tiles = Card().ArtifactUIHolder->GetComponentsInChildren<ArtifactUI>();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(Text(tiles[0]->RefineLevel), "15");
    EXPECT_EQ(Text(tiles[0]->MainArtifactStats), "HP 4.1%");
    auto rows = tiles[0]->GridStatHolder->GetComponentsInChildren<ArtifactSubstatUI>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0]->SubstatValue), "HP 209.13");
    EXPECT_EQ(Text(rows[1]->SubstatValue), "HP 4.1%");
    // Indexes start at 0, so this pair pins the boundary: the third star is lit and the fourth is
    // dark, which makes a three-star tile.
    EXPECT_EQ(tiles[0]->StarList[2]->activeSelf(), true);
    EXPECT_EQ(tiles[0]->StarList[3]->activeSelf(), false);
}

// Every figure of one card, worked out by hand from the fixture.
TEST_F(ProfileScreenTest, TheCardShowsTheCharactersFiguresAsWorkedOutByHand) {
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    OpenProfile();
    Search("800333444");
    CharacterCard& c = Card();
    // The nickname is the player's own text, never markup.
    EXPECT_EQ(Text(c.userName), engine::RichText::Escape("<b>Nova</b>"));
    // The check above would also pass if Escape handed its input back unchanged; this one shows
    // that the markup was really altered.
    EXPECT_NE(Text(c.userName), "<b>Nova</b>");
    EXPECT_EQ(Text(c.userLevel), "Lv.68");
    EXPECT_EQ(Text(c.characterName), "Seele   <color=yellow>Level 80");
    EXPECT_EQ(Text(c.characterElementName), "Quantum");
    // Flat figures print only the decimals they have (3052.5, 2510.25), while the percentages
    // below keep one decimal even when it is zero, as in 100.0%. The damage bonus is rounded
    // before it is formatted, hence 39.0%.
    EXPECT_EQ(Text(c.HP), "3052.5");
    EXPECT_EQ(Text(c.ATK), "2510.25");
    EXPECT_EQ(Text(c.DEF), "1123.5");
    EXPECT_EQ(Text(c.SPD), "127.4");
    EXPECT_EQ(Text(c.CritRate), "67.2%");
    EXPECT_EQ(Text(c.CritDMG), "158.4%");
    EXPECT_EQ(Text(c.EnergyRegen), "100.0%");
    // 30 is 0, so the first bonus above 0 in display order is 44: 38.9 rounds to 39.
    EXPECT_EQ(Text(c.DMGBonusTitle), "Anemo DMG Bonus");
    EXPECT_EQ(Text(c.DMGBonus), "39.0%");
    EXPECT_EQ(c.DMGBonusIcon->sprite, Manager().AnemoDmgBonusIcon);

    EXPECT_EQ(Text(c.weaponName), "In the Night");
    EXPECT_EQ(Text(c.WeaponRefinementLevel), "R1");
    EXPECT_EQ(Text(c.WeaponLevel), "Lv.80/90");
    EXPECT_EQ(c.weaponIcon->sprite, Manager().swordIcon);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(c.WeaponStarList[static_cast<std::size_t>(i)]->activeSelf()) << i;
    EXPECT_EQ(Text(c.WeaponStatText1), "ATK 582.12");
    EXPECT_EQ(Text(c.WeaponStatText2), "CR 18%");
    EXPECT_EQ(c.WeaponStatIcon2->sprite, Manager().CritRateIcon);

    // The set lines and their icon take turns.
    c.ToggleRelicSet();
    // One toggle swaps the lines for the icon and a second swaps them back, so just one of the two
    // is active after each call. The pair of calls also leaves the card showing its set lines
    // again.
    EXPECT_FALSE(c.relicSetText->activeSelf());
    EXPECT_TRUE(c.showRelicIcon->activeSelf());
    c.ToggleRelicSet();
    EXPECT_TRUE(c.relicSetText->activeSelf());
    EXPECT_FALSE(c.showRelicIcon->activeSelf());
    EXPECT_EQ(Text(c.ArtifactName1), "Genius of Brilliant Stars x 4");
    EXPECT_EQ(Text(c.ArtifactName2), "Musketeer of Wild Wheat x 2");
    EXPECT_EQ(Text(c.basicATKLevel), "6");
    EXPECT_EQ(Text(c.skillLevel), "12");
    EXPECT_EQ(Text(c.ultimateLevel), "12");
    for (std::size_t i = 0; i < c.eidolonButtons.size(); ++i) {
        // i counts from 0, so i < 2 makes E1 and E2 the unlocked discs and leaves the later ones
        // locked. The same split decides the colour of the mark further down.
        EXPECT_EQ(c.eidolonButtons[i]->image->sprite, i < 2 ? c.eidolonButtons[i]->unlockedSprite : c.eidolonButtons[i]->lockedSprite) << i;
        EXPECT_FALSE(c.eidolonButtons[i]->button->interactable) << i;
        // The discs carry no letters; the number is written on each, coloured by its state.
        ASSERT_NE(c.eidolonButtons[i]->mark, nullptr) << i;
        EXPECT_EQ(Text(c.eidolonButtons[i]->mark), "E" + std::to_string(i + 1));
        EXPECT_EQ(c.eidolonButtons[i]->mark->color, i < 2 ? c.eidolonButtons[i]->unlockedMarkColor : c.eidolonButtons[i]->lockedMarkColor) << i;
    }

    // The rated relics: head 6 "S", hands 8 "S+", body 3 "A", feet 0 "D", sphere -1 "E", rope 1 "C".
    ASSERT_TRUE(c.relicSlotsHolder->activeSelf());
    EXPECT_FALSE(c.ArtifactUIHolder->activeSelf());
    ASSERT_EQ(c.spawnedRelicUIList.size(), 6u);
    // The two leading spaces are part of the label's text. The rank colour test cuts them off
    // again before it looks the letter up, so the two have to change together.
    const char* ranks[] = {"  S", "  S+", "  A", "  D", "  E", "  C"};
    const char* names[] = {"Head +15", "Hands +15", "Body +15", "Feet +12", "Planar Sphere +15", "Link Rope +15"};
    for (std::size_t i = 0; i < 6; ++i) {
        RelicUI* relic = c.spawnedRelicUIList[i];
        EXPECT_EQ(Text(relic->relicRank), ranks[i]) << i;
        EXPECT_EQ(Text(relic->pieceName), names[i]) << i;
    }
    EXPECT_EQ(Text(c.spawnedRelicUIList[4]->mainStatUI->statName), "Physical DMG%");
    EXPECT_EQ(Text(c.spawnedRelicUIList[5]->mainStatUI->statName), "Energy Regen%");
    // Index 3 is the feet piece, the one at +12 where the others are at +15; its level is drawn in
    // the four-star colour.
    EXPECT_EQ(c.spawnedRelicUIList[3]->pieceLevel->color, c.spawnedRelicUIList[3]->fourStarColor);
    // Wanted stats are coloured: the head's CRIT Rate is, its HP is not.
    const auto& head = c.spawnedRelicUIList[0]->spawnedSubstats;
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(head[0]->statName->color, head[0]->preferredStatColor);
    EXPECT_EQ(head[3]->statName->color, engine::Color::White());
}

// Each rank letter in its own colour: on the cards made for the first look-up, on the pooled cards a
// second look-up takes again, and on a card set up from its button.
TEST_F(ProfileScreenTest, EveryRankLetterHasItsColourAtEverySetUp) {
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    OpenProfile();
    // The moments run in this order on the same screen and build on each other: the first look-up
    // makes the relic cards, the second comes back to the profile after another one was shown, and
    // the tap needs that profile's buttons to be up. Reordering them would change what each one
    // covers.
    const std::vector<std::pair<const char*, std::function<void()>>> moments{
        {"first look-up", [&] { Search("800333444"); }},
        {"another profile, then this one again",
         [&] {
             Search(UID);
             Search("800333444");
         }},
        {"its button", [&] { TapOn(Button(0)); }},
    };
    for (const auto& [moment, reach] : moments) {
        SCOPED_TRACE(moment);
        reach();
        ASSERT_EQ(Card().spawnedRelicUIList.size(), 6u);
        for (RelicUI* relic : Card().spawnedRelicUIList) {
            // Drops the two leading spaces, so "  S+" becomes "S+", the form in which rankColors
            // holds its ranks.
            const std::string rank = Text(relic->relicRank).substr(2);
            const auto colour = std::find_if(relic->rankColors.begin(), relic->rankColors.end(), [&](const auto& c) { return c.rank == rank; });
            // A rank without an entry in the table must stop the test here, since the next line
            // dereferences the iterator.
            ASSERT_NE(colour, relic->rankColors.end()) << rank;
            EXPECT_EQ(relic->relicRank->color, colour->color) << rank;
        }
    }
}

TEST_F(ProfileScreenTest, OpeningTheSameCharacterAgainRefreshesItsFiguresButNotItsArtOrTheShowcase) {
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    OpenProfile();
    Search("800333444");
    int raised = 0;
    const int id = Card().OnCharacterCardSetup.Subscribe([&](const std::shared_ptr<Character>&) { ++raised; });

    auto other = *Manager().playerHsrData;
    auto& seele = other.Characters->front();
    // Only key 2000 is left. It feeds HP, which becomes 4000, while ATK has lost its key and must
    // fall to 0 instead of keeping the earlier 2510.25.
    seele.FightPropMap = {{"2000", 4000.0f}};
    seele.Relics.clear();
    other.Player->Nickname = "Second";
    // Blanked by hand as a marker: if setting the card up again for the same character assigned
    // the art once more, the sprite would no longer be null at the check below.
    Card().characterSplashArt->sprite = nullptr;
    Manager().SetCharacterCard(seele, *other.Player);
    EXPECT_EQ(Text(Card().userName), "Second");
    EXPECT_EQ(Text(Card().HP), "4000");
    EXPECT_EQ(Text(Card().ATK), "0");
    EXPECT_TRUE(Card().spawnedRelicUIList.empty());
    EXPECT_EQ(Card().characterSplashArt->sprite, nullptr);
    EXPECT_EQ(raised, 0);
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // body ends.
    Card().OnCharacterCardSetup.Unsubscribe(id);
}

// Only the shown character's light cone may be on its card: wherever the card comes to a character
// without one (or with one the reply gives no stats for), the block is empty, never the last one's.
TEST_F(ProfileScreenTest, ACharacterWithoutALightConeNeverShowsTheLastOne) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    service.OnProfile("800000001", FakeReply::Json(200, R"({"playerInfo": {"nickname": "Bare"}, "avatarInfoList": [{"avatarID": "1005"}]})"));
    service.OnProfile("800000002", FakeReply::Json(200, R"({"playerInfo": {"nickname": "Twin"}, "avatarInfoList": [{"avatarID": "1102"}]})"));
    OpenProfile();
    // One way for the card to reach a character without a usable light cone. shows is the item ID
    // expected afterwards, basicLevel the basic attack text, "-" where the reply gives no level,
    // and reach the step that gets there.
    struct Moment {
        const char* name;
        const char* shows;
        const char* basicLevel;
        std::function<void()> reach;
    };
    const Moment moments[] = {
        {"a character without one, from its button", "Stelle", "6", [&] { TapOn(Button(1)); }},
        {"a light cone without stats, from its button", "Kafka", "-", [&] { TapOn(Button(2)); }},
        {"the first card of the next profile", "Kafka", "-", [&] { Search("800000001"); }},
        {"the same character from another profile", "Seele", "-", [&] { Search("800000002"); }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        // Each round starts again from Seele with her light cone showing. Without this the block
        // would already be empty from the round before, and the checks after reach() would pass
        // without proving that anything was cleared. The asserts that follow confirm this starting
        // point.
        Search(UID);
        ASSERT_EQ(Card().currentCharacter->itemID, "Seele");
        ASSERT_NE(Text(Card().weaponName), CharacterCard::NO_LIGHT_CONE_TEXT);
        ASSERT_TRUE(Card().WeaponStat1->activeSelf());
        int raised = 0;
        // Subscribed after the search above, so only what reach() does is counted. The event is
        // raised when the card changes character: once for Stelle or Kafka, and not at all when
        // Seele follows Seele from another profile.
        const int id = Card().OnCharacterCardSetup.Subscribe([&](const std::shared_ptr<Character>&) { ++raised; });
        m.reach();
        Card().OnCharacterCardSetup.Unsubscribe(id);
        EXPECT_EQ(Card().currentCharacter->itemID, m.shows);
        EXPECT_EQ(Text(Card().weaponName), CharacterCard::NO_LIGHT_CONE_TEXT);
        EXPECT_EQ(Text(Card().WeaponRefinementLevel), "");
        EXPECT_EQ(Text(Card().WeaponLevel), "");
        // The icon is switched off as a component, so its object may still be active; the stars
        // and stat rows are checked as whole objects.
        EXPECT_FALSE(Card().weaponIcon->enabled());
        for (auto* star : Card().WeaponStarList) EXPECT_FALSE(star->activeSelf());
        EXPECT_FALSE(Card().WeaponStat1->activeSelf());
        EXPECT_FALSE(Card().WeaponStat2->activeSelf());
        // The rest of the card is this character's.
        EXPECT_EQ(raised, std::string(m.shows) == "Seele" ? 0 : 1);
        EXPECT_EQ(Text(Card().basicATKLevel), m.basicLevel);
        for (auto* e : Card().eidolonButtons) EXPECT_EQ(e->image->sprite, e->lockedSprite);
    }
}

namespace {
// A profile of the given catalogue characters, each a copy of the fixture's fully described first one.
std::string ProfileOf(const std::vector<std::string>& avatarIds) {
    auto json = nlohmann::json::parse(ProfileScreenTest::Fixture("profile_card.json"));
    // This has to be a copy. The next line replaces the array it comes from, and a reference into
    // that array would be left dangling.
    const nlohmann::json model = json["avatarInfoList"][0];
    json["avatarInfoList"] = nlohmann::json::array();
    json["playerInfo"]["showAvatarInfoList"] = nlohmann::json::array();
    for (const auto& id : avatarIds) {
        nlohmann::json entry = model;
        entry["avatarId"] = id;
        // A name carried over from the model would be the same in each copy, whatever its id. With
        // it gone, avatarId is what tells the entries apart.
        entry.erase("name");
        json["avatarInfoList"].push_back(entry);
        // Each inner pair starts with a string, so nlohmann::json reads the braces as one object
        // and not as an array of arrays.
        json["playerInfo"]["showAvatarInfoList"].push_back({{"avatarId", id}, {"level", 80}});
    }
    return json.dump();
}
}  // namespace

// A real profile shows up to eleven characters, more than the row's width holds: the row scrolls, and
// every button can be brought into view and opens its own card; a new profile starts at its first.
TEST_F(ProfileScreenTest, EveryCharacterOfALongProfileCanBeReachedAndOpened) {
    // The two lists run in step: the button for ids[i] must open items[i], as 1308 at index 0
    // opens Acheron. Adding or moving an entry in one needs the same change in the other, and the
    // button count below has to follow.
    const std::vector<std::string> ids{"1308", "8002", "8001", "1005", "1102", "1205", "1212", "1008", "1201", "1009", "1013"};
    const std::vector<std::string> items{"Acheron", "Stelle", "Caelus", "Kafka",   "Seele", "Blade",
                                         "Jingliu", "Arlan",  "Qingque", "Asta", "Herta"};
    service.OnProfile(UID, FakeReply::Json(200, ProfileOf(ids)));
    service.OnProfile("800333444", FakeReply::Json(200, Fixture("profile_card.json")));
    OpenProfile();
    Search(UID);
    ASSERT_EQ(ActiveButtons(), 11);
    auto* view = engine::RectTransform::Of(engine::SceneManager::Find("CharacterButtonsView"));
    ASSERT_NE(view, nullptr);
    const engine::Rect shown = view->CanvasBounds();
    EXPECT_GE(shown.x, 0);
    EXPECT_LE(shown.x + shown.width, 540);
    // One drag from the middle of the row: press, six equal moves with a tick after each, release,
    // then half a second for the row to settle before it is measured. With dx = -120 each move
    // covers 20 to the left, which brings later buttons in from the right.
    auto dragRow = [&](float dx) {
        const engine::Vector2 from{shown.x + shown.width / 2, shown.y + shown.height / 2};
        engine::EventSystem::InjectPointerDown(from);
        app->Tick();
        for (int step = 1; step <= 6; ++step) {
            engine::EventSystem::InjectPointerMove({from.x + dx * static_cast<float>(step) / 6, from.y});
            app->Tick();
        }
        engine::EventSystem::InjectPointerUp({from.x + dx, from.y});
        app->Wait(0.5f);
    };
    for (int i = 0; i < 11; ++i) {
        auto* rect = engine::RectTransform::Of(Button(i));
        // Drags on until the button's right edge is inside the view, give or take 0.5. The bounds
        // are read afresh each time because the button moves with the row. Buttons are visited
        // left to right, so dragging one way is enough, and the limit of 12 turns a row that does
        // not scroll into a failure instead of an endless loop.
        for (int drags = 0; drags < 12 && rect->CanvasBounds().x + rect->CanvasBounds().width > shown.x + shown.width + 0.5f; ++drags)
            dragRow(-120);
        const engine::Rect b = rect->CanvasBounds();
        EXPECT_GE(b.x + 0.5f, shown.x) << i;
        EXPECT_LE(b.x + b.width, shown.x + shown.width + 0.5f) << i;
        TapOn(Button(i));
        ASSERT_NE(Card().currentCharacter, nullptr);
        EXPECT_EQ(Card().currentCharacter->itemID, items[static_cast<std::size_t>(i)]) << i;
    }

    Search("800333444");
    ASSERT_EQ(ActiveButtons(), 2);
    // The row was last scrolled to bring button 10 into view, so the first button lines up with
    // the view's left edge only if the new profile put the scroll position back to its start.
    EXPECT_NEAR(engine::RectTransform::Of(Button(0))->CanvasBounds().x, shown.x, 0.5f);
}

// Outside text on the card keeps to its line: a nickname of any length or script stays left of the level
// and on the screen, a long set name stays on its line with its count, both at a readable size.
TEST_F(ProfileScreenTest, LongNicknamesAndSetNamesStayOnTheirLines) {
    struct Names {
        const char* uid;
        const char* nickname;
        const char* fourSet;
        const char* twoSet;
    };
    // The cases differ in kind: a long name without spaces, one written outside ASCII, and one
    // that looks like markup and therefore grows when it is escaped.
    const Names cases[] = {
        {"800000011", "TheLongestNicknameAnyTrailblazerHasEverTyped", "Watchmaker, Master of Dream Machinations",
         "Genius's Ultraremote Sensing Visor of the Stars"},
        {"800000012", "\u958b\u62d3\u8005\u306e\u540d\u524d\u306f\u3068\u3066\u3082\u3068\u3066\u3082\u9577\u3044\u540d\u524d\u3067\u3059\u306d",
         "\u5927\u304d\u306a\u661f\u306e\u5929\u624d\u306e\u8d85\u9060\u9694\u77e5\u899a\u30d0\u30a4\u30b6\u30fc", "Sprightly"},
        {"800000013", "<b><i>MarkupLookingNicknameThatIsLong</i></b>", "Knight of Purity Palace and the Long Road Home", "Band"},
    };
    OpenProfile();
    for (const Names& n : cases) {
        SCOPED_TRACE(n.uid);
        auto json = nlohmann::json::parse(Fixture("profile_card.json"));
        json["playerInfo"]["nickname"] = n.nickname;
        int relic = 0;
        // Only entries that carry a set name count towards relic; the others are passed over
        // without using up a number. Counts 0 to 3 get the four-piece name and the rest the
        // two-piece one, which is what the " x 4" and " x 2" endings below rely on.
        for (auto& equipment : json["avatarInfoList"][0]["equipList"])
            if (equipment["flat"].contains("setNameTextMapHash"))
                equipment["flat"]["setNameTextMapHash"] = relic++ < 4 ? n.fourSet : n.twoSet;
        service.OnProfile(n.uid, FakeReply::Json(200, json.dump()));
        Search(n.uid);
        app->Tick();

        std::vector<std::string> faults;
        for (const auto& f : testsupport::TextAudit::OutOfTheirBox()) faults.push_back(f);
        for (const auto& f : testsupport::TextAudit::TooSmall(14)) faults.push_back(f);
        // The audit reports on whatever text is on screen, with the object's path in each message.
        // Only faults on the character card matter to this test, so the others are dropped.
        std::erase_if(faults, [](const std::string& f) { return f.find("CharacterCardPanel") == std::string::npos; });
        EXPECT_EQ(faults, std::vector<std::string>{});
        const std::string nickname = json["playerInfo"]["nickname"];
        // Only the start is compared, which leaves the card free to shorten a long name. substr
        // counts bytes: for the second case six bytes are two whole characters of three bytes each
        // in UTF-8.
        EXPECT_EQ(Text(Card().userName).substr(0, 6), engine::RichText::Escape(nickname).substr(0, 6));
        EXPECT_TRUE(Text(Card().ArtifactName1).ends_with(" x 4")) << Text(Card().ArtifactName1);
        EXPECT_TRUE(Text(Card().ArtifactName2).ends_with(" x 2")) << Text(Card().ArtifactName2);
        const engine::Rect name = engine::RectTransform::Of(Card().userName->gameObject)->CanvasBounds();
        const engine::Rect level = engine::RectTransform::Of(Card().userLevel->gameObject)->CanvasBounds();
        // The width the text asks for is used, not the width of its box: a box could end left of
        // the level while its text ran on across it.
        EXPECT_LE(name.x + Card().userName->preferredWidth(), level.x);
    }
}

struct FailedFetch {
    const char* name;
    FakeReply reply;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FailedFetch. It makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const FailedFetch& c, std::ostream* os) { *os << c.name; }

// ProfileScreenTest already brings in ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ProfileFailedFetchTest : public ProfileScreenTest, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(ProfileFailedFetchTest, KeepsTheLastGoodProfileAndSaysSo) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    service.OnProfile("800999999", GetParam().reply);
    OpenProfile();
    Search(UID);
    ASSERT_EQ(ActiveButtons(), 3);
    // Taken after the good search and compared after the failed one: a UID whose fetch failed must
    // not join the saved list.
    const std::string cache = engine::Settings::GetString(MihomoUIDCache::UID_CACHE_KEY);

    Search("800999999");
    EXPECT_TRUE(PopupShows(MihomoManager::FETCH_FAILED_TEXT));
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
    EXPECT_EQ(ActiveButtons(), 3);
    ASSERT_TRUE(Manager().playerHsrData);
    EXPECT_EQ(Manager().playerHsrData->Player->Nickname, "Stelle");
    EXPECT_EQ(engine::Settings::GetString(MihomoUIDCache::UID_CACHE_KEY), cache);
    // A button of the shown profile still opens its card.
    ClosePopup();
    TapOn(Button(1));
    EXPECT_EQ(Card().currentCharacter->itemID, "Stelle");
}

// Three different ways to fail. The 404 carries a body that is valid JSON, so it tests more than
// parsing; the second case gets no answer at all, and the third gets one that cannot be parsed.
INSTANTIATE_TEST_SUITE_P(Replies, ProfileFailedFetchTest,
                         ::testing::Values(FailedFetch{"NotFound", FakeReply::Json(404, R"({"detail":"not found"})")},
                                           FailedFetch{"NoAnswerInTenSeconds", FakeReply::NoAnswer()},
                                           FailedFetch{"NotJson", FakeReply::NotJson()}));

TEST_F(ProfileScreenTest, AProfileWithoutCharactersShowsANoticeInsteadOfAnEmptyCard) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    service.OnProfile("800000001", FakeReply::Json(200, R"({"playerInfo": {"nickname": "Empty", "level": 3}, "avatarInfoList": []})"));
    service.OnProfile("800000002", FakeReply::Json(200, R"({"playerInfo": {"nickname": "Bare"}})"));
    OpenProfile();
    Search(UID);
    // The first UID's reply has an empty character list and the second has no list at all; both
    // must end in the same notice. The good profile searched before them makes sure there were
    // buttons and a card to take away.
    for (const char* uid : {"800000001", "800000002"}) {
        Search(uid);
        EXPECT_EQ(ActiveButtons(), 0) << uid;
        EXPECT_FALSE(Manager().characterCardPanel->activeSelf()) << uid;
        EXPECT_TRUE(Manager().emptyProfileNotice->gameObject->activeSelf()) << uid;
        EXPECT_EQ(Text(Manager().emptyProfileNotice), MihomoManager::NO_CHARACTERS_TEXT);
    }
    // The prompt, three UIDs and "Clear all" make five: a profile without characters still counts
    // as a successful fetch and is remembered.
    EXPECT_EQ(Manager().inputHandler->GetUIDOptions().size(), 5u);
}

TEST_F(ProfileScreenTest, AnInvalidUidOrAnEmptyAddressSendsNothing) {
    OpenProfile();
    // A valid UID is nine digits. The first two miss by length, with eight and ten digits; the
    // last two are nine characters long but contain a letter or a space, so a length check alone
    // would let them through.
    for (const char* uid : {"80012345", "8001234567", "80012345a", " 80012345"}) {
        Manager().inputHandler->uidInputField->SetText(uid);
        Manager().EnterUID();
        app->Tick();
        EXPECT_TRUE(PopupShows(MihomoManager::INVALID_UID_TEXT)) << uid;
        ClosePopup();
    }
    // An address set empty, and none set anywhere (no host is built in): both are offline.
    const std::vector<std::pair<const char*, std::function<void()>>> offline{
        {"set empty", [] { engine::Settings::SetString(MihomoManager::PROFILE_ADDRESS_KEY, ""); }},
        {"never set",
         [] {
             // Deleting the player's key alone makes the address fall back to the deployment
             // setting, so that one has to be emptied too.
             engine::Settings::DeleteKey(MihomoManager::PROFILE_ADDRESS_KEY);
             engine::ServiceSettings::Set(engine::ServiceSettings::PROFILE_URL, "");
         }},
    };
    for (const auto& [how, unset] : offline) {
        SCOPED_TRACE(how);
        unset();
        Manager().inputHandler->uidInputField->SetText(UID);
        Manager().EnterUID();
        app->Tick();
        EXPECT_TRUE(PopupShows(MihomoManager::OFFLINE_TEXT));
        EXPECT_FALSE(Manager().IsFetching());
        ClosePopup();
    }
    // The deployment setting is static state that outlives this test, so the override is taken
    // back before the end.
    engine::ServiceSettings::Reset();
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(ProfileScreenTest, PickingAnEarlierUidPutsItInTheFieldWithoutFetching) {
    service.OnProfile(UID, FakeReply::Json(200, Fixture("profile_reply.json")));
    OpenProfile();
    Search(UID);
    // Emptied first, so the UID found in the field afterwards can only have come from the
    // dropdown.
    Manager().inputHandler->uidInputField->SetText("");
    auto* dropdown = Manager().inputHandler->uidDropdown;
    // Entry 0 is the prompt, so 1 is the only remembered UID and 2 is "Clear all". The request
    // count of 1 further down is the earlier search; the pick itself adds none.
    dropdown->SetValue(1);
    app->Tick();
    EXPECT_EQ(Manager().inputHandler->GetInputUID(), UID);
    EXPECT_EQ(service.RequestCount(), 1u);
    dropdown->SetValue(2);  // "Clear all"
    app->Tick();
    EXPECT_EQ(Manager().inputHandler->GetUIDOptions(), (std::vector<std::string>{"Select previous UID...", "Clear all"}));
}

// Before the catalogue is in, a fetch waits, without the busy overlay and without a request.
TEST(ProfileScreenStart, AFetchWaitsForTheCatalogueWithoutTheBusyOverlay) {
    // The pieces are built by hand and in order: the service has to be running before its address
    // can be stored, and the address is stored before the app is created. Being locals, they are
    // destroyed in reverse, so the app goes before the service it talks to.
    testsupport::HeadlessScreen screen(270, 480);
    testsupport::TempDataDir dir;
    engine::Settings::Reload();
    fakes::FakeProfileService service;
    ASSERT_TRUE(service.Start());
    service.OnProfile("800123456", FakeReply::Json(200, ProfileScreenTest::Fixture("profile_reply.json")));
    engine::Settings::SetString(MihomoManager::PROFILE_ADDRESS_KEY, service.BaseUrl());
    MainRoadDriver app;
    engine::SceneManager::FindObjectOfType<MihomoManager>(true)->gameObject->parent()->SetActive(true);
    MihomoManager* manager = MihomoManager::Instance;
    ASSERT_NE(manager, nullptr);
    // The wait is only tested if loading is still under way. With the catalogue already in, the
    // loop below would not run once and would check nothing.
    ASSERT_FALSE(AssetsManager::Instance->allAssetsLoaded);
    manager->FetchPlayerData("800123456");
    for (int i = 0; i < 3000 && !AssetsManager::Instance->allAssetsLoaded; ++i) {
        EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
        app.Tick();
    }
    // Read as soon as loading is seen to be complete, before another tick, so it covers the whole
    // wait: the fetch was held back, not sent early.
    EXPECT_EQ(service.RequestCount(), 0u);
    // From here the held fetch may go out. Each round gives the HTTP client a chance to make
    // progress and then ticks the app so that it can take up the reply; the limit keeps a fetch
    // that never finishes from hanging the run.
    for (int i = 0; i < 3000 && manager->IsFetching(); ++i) {
        engine::HttpClient::Shared().WaitForActivity(2);
        app.Tick();
    }
    // Exactly one: the held fetch goes out by itself once the catalogue is in, without a second
    // call, and is not repeated.
    EXPECT_EQ(service.RequestCount(), 1u);
    ASSERT_TRUE(manager->playerHsrData);
    EXPECT_EQ(IAPLoadingOverlay::Instance->showCount(), 0);
}
