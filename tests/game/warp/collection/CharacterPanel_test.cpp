/*
 * Drives the collection panel much as a player would and checks the grid, the selected character,
 * the light cone flow, the stored settings and the logged events. Tests mark items as owned with
 * Own, and write settings where needed, before they build the screen that the helpers then reach
 * through the Instance pointers. A click goes from a cell to the doll or, for a light cone, to its
 * handler. A confirmed light cone is kept in settings under the character's id, which is how a
 * later switch finds it again.
 */
#include "game/warp/collection/CharacterPanel.h"

#include <functional>
#include <map>

#include "CollectionFixture.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterSlot.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/warp/collection/LightconeParticle.h"

namespace {
const std::string SHORE = "lc_along_the_passing_shore";
const std::string MOLES = "lc_the_moles_welcome_you";
const std::string ARROWS = "lc_arrows";

class Collection : public CollectionTest {
protected:
    CharacterPanel& Panel() { return *CharacterPanel::Instance; }
    CharacterLightconeHandler& Lightcones() { return *CharacterLightconeHandler::Instance; }
    // Finds a cell by the item it shows now, among active rows and cells, so a hidden cell with
    // old data is passed over. Gives null for an item scrolled out of view. Cells are reused, so
    // after a scroll the pointer may stand for another item.
    CharacterSlot* Slot(const std::string& id) {
        for (CharacterSlotRow* row : Panel().Rows())
            if (row->gameObject->activeSelf())
                for (CharacterSlot* s : row->slots)
                    if (s->itemData && s->itemData->itemID == id && s->gameObject->activeSelf()) return s;
        return nullptr;
    }
    void Click(const std::string& id) {
        CharacterSlot* s = Slot(id);
        // Ends only this helper when the cell is missing; the test that called Click goes on.
        ASSERT_NE(s, nullptr) << id;
        s->button->Press();
        Tick();
    }
    std::string Stored(const std::string& character) { return engine::Settings::GetString(character + "_Equipped_Lightcone", "<none>"); }
    int UnlockedEidolons() {
        int n = 0;
        for (auto* e : Panel().eidolonButtons) n += e->unlocked();
        return n;
    }
};
}  // namespace

TEST_F(Collection, GridHasRowsOfThreeAndHidesTheCellsPastTheEnd) {
    struct Case {
        std::size_t characters;
        int rows;
        int lastRowShown;
    };
    // 17 characters make five full rows and one with 2, so 6 rows; 7 make 3 rows with 1 in the
    // last. The counts go down because each case cuts the same list shorter and it is not filled
    // up again.
    for (const Case c : {Case{17, 6, 2}, Case{7, 3, 1}, Case{3, 1, 3}}) {
        // The min keeps resize from growing the list, which would add null characters at its end.
        assets->characters.resize(std::min(assets->characters.size(), c.characters));
        auto* root = BuildCharacterPanel(ui.canvas());
        Tick(2);
        ASSERT_EQ(Panel().NumberOfRows(), c.rows) << c.characters;
        int activeRows = 0, shown = 0;
        for (CharacterSlotRow* row : Panel().Rows())
            if (row->gameObject->activeSelf()) ++activeRows;
        for (CharacterSlot* s : Panel().Rows()[static_cast<std::size_t>(c.rows - 1)]->slots) shown += s->gameObject->activeSelf();
        EXPECT_EQ(activeRows, c.rows);
        EXPECT_EQ(shown, c.lastRowShown);
        engine::Destroy(root);
        Tick();
    }
}

TEST_F(Collection, CellsShowWhatIsOwnedAndRecycledCellsTakeTheirRarityColour) {
    Own("Kafka", ItemType::Character);
    BuildScreen();
    CharacterSlot* kafka = Slot("Kafka");
    CharacterSlot* blade = Slot("Blade");
    ASSERT_NE(kafka, nullptr);
    EXPECT_TRUE(kafka->aquiredItem);
    EXPECT_TRUE(kafka->button->interactable);
    EXPECT_FALSE(kafka->notAquiredCover->gameObject->activeSelf());
    EXPECT_FALSE(blade->aquiredItem);
    EXPECT_FALSE(blade->button->interactable);
    EXPECT_TRUE(blade->notAquiredCover->gameObject->activeSelf());
    EXPECT_TRUE(kafka->selectedFrame->gameObject->activeSelf()) << "the doll's character is marked";
    EXPECT_EQ(kafka->background->color, kafka->fiveStarColor);

    // The same cell, reused for a three-star light cone, does not keep the five-star colour.
    kafka->SetCell(assets->GetLightcone(ARROWS));
    // A three-star item has no colour of its own, so the cell must be set back to the default;
    // colouring just the four and five stars would leave the old colour here.
    EXPECT_EQ(kafka->background->color, kafka->defaultColor);
    kafka->SetCell(assets->GetLightcone(MOLES));
    EXPECT_EQ(kafka->background->color, kafka->fourStarColor);
    EXPECT_TRUE(kafka->lightconeUI->activeSelf());
    EXPECT_FALSE(kafka->characterUI->activeSelf());
}

TEST_F(Collection, FirstOwnedCharacterInCatalogueOrderIsSelectedOnStart) {
    // Herta is owned first, yet Kafka is picked: the catalogue's order decides, not the order of
    // getting them.
    Own("Herta", ItemType::Character);
    Own("Kafka", ItemType::Character);
    BuildScreen();
    ASSERT_NE(Doll().currentCharacter, nullptr);
    EXPECT_EQ(Doll().currentCharacter->itemID, "Kafka");
    EXPECT_EQ(Panel().currentCharacterName->text, "Kafka");
    EXPECT_TRUE(log.Contains("Spawning characters"));
}

// The first copy is the character itself and unlocks nothing: 2 copies give 1 eidolon and 4 give
// 3. The last step makes 14 copies, where one less would be 13, but the count stops at 6.
TEST_F(Collection, EidolonsUnlockOneLessThanTheCopiesAndRefreshWithNewCopies) {
    Own("Kafka", ItemType::Character, 2);
    BuildScreen();
    EXPECT_EQ(UnlockedEidolons(), 1);
    EXPECT_TRUE(Panel().eidolonButtons[0]->unlocked());
    // Copies pulled while the doll keeps the character: seen when the panel opens again...
    Own("Kafka", ItemType::Character, 2);
    Reopen();
    EXPECT_EQ(UnlockedEidolons(), 3);
    // ...or when the character is picked again.
    Own("Kafka", ItemType::Character, 10);
    Panel().SetCurrentCharacter(CharacterById("Kafka"));
    EXPECT_EQ(UnlockedEidolons(), 6);
}

TEST_F(Collection, ClickingACharacterCellSwitchesTheDollAndLogsIt) {
    Own("Kafka", ItemType::Character);
    Own("Seele", ItemType::Character);
    BuildScreen();
    // Drops anything logged while the screen was built, so the click's event is the one left.
    engine::Analytics::ClearRecorded();
    Click("Seele");
    EXPECT_EQ(Doll().currentCharacter->itemID, "Seele");
    EXPECT_EQ(Panel().currentCharacterName->text, "Seele");
    ASSERT_EQ(engine::Analytics::Recorded().size(), 1u);
    const auto& e = engine::Analytics::Recorded()[0];
    EXPECT_EQ(e.name, "character_slot_clicked");
    EXPECT_EQ(e.parameters.at(0), (std::pair<std::string, std::string>{"fb_content_id", "Seele"}));
    // A splash-art switch shows the description, and back.
    Panel().SwitchCharacterDisplay();
    EXPECT_TRUE(Panel().isShowingSplashArt);
    EXPECT_EQ(Panel().currentCharacterName->text, CharacterById("Seele")->characterDescription);
    EXPECT_EQ(Panel().characterSplashArtCanvasGroup->alpha, 1);
    // Dressing the doll brings the doll back.
    Doll().EquipClothe(Piece("com.quillfen.loopline.costume.head.items_52"), false);
    EXPECT_FALSE(Panel().isShowingSplashArt);
    EXPECT_EQ(Panel().characterCanvasGroup->alpha, 1);
}

// The collection's other clicks, each logged once with the content it names.
TEST_F(Collection, LightconeCellsAndEidolonsLogTheirEventsWithTheirContent) {
    // Three copies unlock two eidolons, so the button at index 1, logged as E2, is an unlocked
    // one.
    Own("Kafka", ItemType::Character, 3);
    Own(SHORE, ItemType::Lightcone);
    BuildScreen();
    Panel().SetCurrentCharacter(CharacterById("Kafka"));
    Tick();
    const struct {
        const char* event;
        std::function<void()> click;
        std::string contentId;
        const char* description;
    } cases[] = {
        {"lightcone_slot_clicked",
         [&] {
             // The cell has to be on show before Click can find it. The switch also runs after the
             // clear, so the single event expected shows that changing the view logs nothing.
             Panel().SwitchViewMode(ScrollViewMode::Lightcone, false);
             Tick();
             Click(SHORE);
         },
         SHORE, "Player clicked on a lightcone slot in the character panel"},
        {"eidolon_clicked", [&] { Panel().eidolonButtons[1]->button->Press(); }, "E2, Kafka",
         "Player clicked on a character's eidolon button"},
    };
    for (const auto& c : cases) {
        engine::Analytics::ClearRecorded();
        c.click();
        ASSERT_EQ(engine::Analytics::Recorded().size(), 1u) << c.event;
        const auto& e = engine::Analytics::Recorded()[0];
        EXPECT_EQ(e.name, c.event);
        EXPECT_EQ(e.value, 1);
        EXPECT_EQ(e.parameters, (std::vector<std::pair<std::string, std::string>>{{"fb_content_id", c.contentId},
                                                                                  {"fb_description", c.description}}));
    }
}

TEST_F(Collection, LightconeSelectionNeedsACharacter) {
    BuildScreen();
    // Nothing is owned, so the screen opens without a character and the request is refused with a
    // log line.
    Lightcones().OpenLightconeSelect();
    EXPECT_TRUE(log.Contains("A character must be selected first before equipping lightcone"));
    EXPECT_FALSE(Lightcones().inSelectMode);
}

// Goes through the whole flow: open, preview, confirm, open again, unequip. ConfirmSelectLightcone
// does both jobs: with a new selection it equips and closes, with the stored one it takes it off
// and stays open. The button's text tells which of the two will happen.
TEST_F(Collection, ConfirmingALightconeStoresItAndConfirmingItAgainUnequips) {
    Own("Kafka", ItemType::Character);
    Own(SHORE, ItemType::Lightcone);
    BuildScreen();
    Lightcones().OpenLightconeSelect();
    Tick();
    ASSERT_TRUE(Lightcones().inSelectMode);
    EXPECT_EQ(Panel().currentViewMode, ScrollViewMode::Lightcone);
    EXPECT_TRUE(log.Contains("Spawning lightcones"));
    EXPECT_FALSE(Panel().switchScrollViewModeButton->gameObject->activeSelf());
    EXPECT_EQ(Lightcones().confirmSelectText->text, "Equip");
    engine::Analytics::ClearRecorded();
    Click(SHORE);
    EXPECT_TRUE(engine::Analytics::Recorded().empty()) << "a pick in select mode is not logged";
    EXPECT_EQ(Lightcones().confirmSelectText->text, "Equip");
    EXPECT_TRUE(Slot(SHORE)->selectedFrame->gameObject->activeSelf());
    EXPECT_EQ(Stored("Kafka"), "<none>") << "a preview stores nothing";

    Lightcones().confirmSelectButton->interactable = true;
    Lightcones().ConfirmSelectLightcone();
    Tick();
    EXPECT_EQ(Stored("Kafka"), SHORE);
    EXPECT_FALSE(Lightcones().inSelectMode);
    EXPECT_EQ(Panel().currentViewMode, ScrollViewMode::Character);
    EXPECT_TRUE(Lightcones().lightconeUI->activeSelf());
    EXPECT_TRUE(Lightcones().lightconeParticleHandler->particleActive);

    Lightcones().OpenLightconeSelect();
    // No cell was clicked this time: the stored light cone is already the selection on opening, so
    // confirming takes it off.
    EXPECT_EQ(Lightcones().confirmSelectText->text, "Unequip");
    Lightcones().ConfirmSelectLightcone();
    EXPECT_EQ(Stored("Kafka"), "");
    EXPECT_TRUE(Lightcones().inSelectMode) << "an unequip keeps the selection open";
    EXPECT_EQ(Lightcones().confirmSelectText->text, "Equip");
    EXPECT_FALSE(Lightcones().lightconeUI->activeSelf());
    EXPECT_FALSE(Lightcones().lightconeParticleHandler->particleActive);
}

TEST_F(Collection, ClosingWithoutConfirmingShowsTheStoredLightconeAgain) {
    Own("Kafka", ItemType::Character);
    Own(SHORE, ItemType::Lightcone);
    Own(MOLES, ItemType::Lightcone);
    // Written before the screen is built, so the first display already has to read it.
    engine::Settings::SetString("Kafka_Equipped_Lightcone", MOLES);
    BuildScreen();
    EXPECT_EQ(Lightcones().lightconeImage->sprite->name, assets->GetLightcone(MOLES)->splashArt);
    Lightcones().OpenLightconeSelect();
    Tick();
    Click(SHORE);
    EXPECT_EQ(Lightcones().lightconeImage->sprite->name, assets->GetLightcone(SHORE)->splashArt);
    Panel().closeButton->Press();
    Tick();
    EXPECT_FALSE(Lightcones().inSelectMode);
    EXPECT_EQ(Stored("Kafka"), MOLES);
    EXPECT_EQ(Lightcones().lightconeImage->sprite->name, assets->GetLightcone(MOLES)->splashArt);
}

// The setting is kept per character, so equipping a light cone does not take it from someone else.
// Blade, with nothing stored, must hide the display left by Seele.
TEST_F(Collection, TwoCharactersMayWearTheSameLightconeAndEachSwitchShowsItsOwn) {
    Own("Kafka", ItemType::Character);
    Own("Seele", ItemType::Character);
    Own(SHORE, ItemType::Lightcone);
    BuildScreen();
    for (const char* who : {"Kafka", "Seele"}) {
        Dress(who);
        Lightcones().OpenLightconeSelect();
        Tick();
        Click(SHORE);
        Lightcones().ConfirmSelectLightcone();
        Tick();
    }
    EXPECT_EQ(Stored("Kafka"), SHORE);
    EXPECT_EQ(Stored("Seele"), SHORE);
    Own("Blade", ItemType::Character);
    Dress("Blade");
    EXPECT_FALSE(Lightcones().lightconeUI->activeSelf());
    Dress("Kafka");
    EXPECT_TRUE(Lightcones().lightconeUI->activeSelf());
}

// An id missing from the catalogue counts as no light cone for display, but it is not erased.
// Confirming then finds nothing selected and warns.
TEST_F(Collection, AStoredLightconeTheCatalogueLacksShowsNothingAndStaysStored) {
    Own("Kafka", ItemType::Character);
    engine::Settings::SetString("Kafka_Equipped_Lightcone", "lc_gone");
    BuildScreen();
    EXPECT_FALSE(Lightcones().lightconeUI->activeSelf());
    EXPECT_EQ(Stored("Kafka"), "lc_gone");
    Lightcones().ConfirmSelectLightcone();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There's no selected lightcone!"));
}

TEST_F(Collection, LightconesAreListedByRarityThenId) {
    BuildScreen();
    Panel().SwitchViewMode(ScrollViewMode::Lightcone, false);
    const auto& cones = Panel().allLightcones;
    ASSERT_EQ(cones.size(), assets->lightcones.size());
    // Comparing neighbours is enough to prove the whole order. The id test is strict, so the same
    // light cone listed twice in a row fails as well.
    for (std::size_t i = 1; i < cones.size(); ++i) {
        const bool ordered = cones[i - 1]->rarity > cones[i]->rarity ||
                             (cones[i - 1]->rarity == cones[i]->rarity && cones[i - 1]->itemID < cones[i]->itemID);
        EXPECT_TRUE(ordered) << cones[i - 1]->itemID << " before " << cones[i]->itemID;
    }
}

TEST_F(Collection, OrbitSwapsSidesOnlyWhenItReachesFarEnough) {
    Own("Kafka", ItemType::Character);
    Own(SHORE, ItemType::Lightcone);
    engine::Settings::SetString("Kafka_Equipped_Lightcone", SHORE);
    BuildScreen();
    auto& orbit = *Lightcones().lightconeParticleHandler;
    // The start state is the same for both sizes, so the reach alone decides whether the sides
    // swap: x peaks at 60 in one run and 95 in the other.
    for (auto [size, swaps] : {std::pair{60.0f, false}, {95.0f, true}}) {
        orbit.size = size;
        orbit.isInFrontOfPlayer = true;
        orbit.swapParticleElapsed = 2;
        orbit.time = 0;
        bool swapped = false;
        for (int i = 0; i < 600; ++i) {
            Tick();
            // Kept once true, because the particle may have come back to the front by the last
            // frame.
            swapped = swapped || !orbit.isInFrontOfPlayer;
            const engine::Vector2 at = engine::RectTransform::Of(orbit.lightconeGO)->anchoredPosition;
            // The path is a figure eight: at time pi/2, x is the full size and y is 0; at pi/4
            // with size 95, x is about 67.2 and y about 47.5.
            ASSERT_NEAR(at.x, size * std::sin(orbit.time), 1e-3);
            ASSERT_NEAR(at.y, at.x * std::cos(orbit.time), 1e-3);
        }
        EXPECT_EQ(swapped, swaps) << size;
    }
}

TEST_F(Collection, ALongGridScrollsOnAFewRowsThatShowTheItemsInView) {
    // Sixty characters of mixed rarity: twenty rows, about six in view.
    const int rarities[] = {5, 4, 3, 3, 5, 2, 4};
    // Held by value, so the model outlives the clear below and can be copied into each new
    // character with its other fields filled in.
    const auto model = assets->characters.front();
    assets->characters.clear();
    for (int i = 0; i < 60; ++i) {
        auto c = std::make_shared<Character>(*model);
        c->itemID = "Extra" + std::to_string(i);
        c->itemName = c->itemID;
        // Seven rarities against three columns make the rarity in a column change from row to row:
        // Extra0 has 5 and Extra3 below it has 3. A reused cell therefore has to change colour.
        c->rarity = rarities[i % 7];
        assets->characters.push_back(c);
    }
    Own("Extra0", ItemType::Character);
    // Index 52 sits in row 17, middle column: 17 * 3 + 1.
    Own("Extra52", ItemType::Character);
    BuildScreen();
    engine::RecycledList& list = *Panel().gridListView;
    engine::ScrollRect& scroll = *list.scrollRect;
    ASSERT_EQ(list.count(), 20);

    std::map<CharacterSlot*, int> lastRarity;
    int colourDropped = 0;
    // Goes down in small and large steps and then back up, so that rows are reused in both
    // directions.
    for (float offset : {0.0f, 35.0f, 300.0f, 700.0f, 1004.0f, 420.0f, 0.0f}) {
        scroll.SetScrollOffset({0, offset});
        Tick();
        const std::vector<int> shown = list.VisibleIndexes();
        ASSERT_FALSE(shown.empty()) << offset;
        EXPECT_EQ(shown.front(), static_cast<int>(scroll.scrollOffset().y / CharacterPanel::ROW_HEIGHT)) << offset;
        for (int r : shown) {
            auto* row = list.CellFor(r)->GetComponent<CharacterSlotRow>();
            for (int column = 0; column < CharacterSlotRow::SLOTS; ++column) {
                CharacterSlot* s = row->slots[static_cast<std::size_t>(column)];
                const int index = r * CharacterSlotRow::SLOTS + column;
                ASSERT_NE(s->itemData, nullptr);
                ASSERT_EQ(s->itemData->itemID, "Extra" + std::to_string(index)) << "row " << r << " at " << offset;
                const int rarity = s->itemData->rarity;
                const engine::Color want = rarity == 5 ? s->fiveStarColor : rarity == 4 ? s->fourStarColor : s->defaultColor;
                EXPECT_EQ(s->background->color, want) << s->itemData->itemID;
                EXPECT_EQ(s->aquiredItem, index == 0 || index == 52) << s->itemData->itemID;
                // Counts cells that went from a coloured rarity to a plain one, say from 5 to 3.
                // The colour check above tests reuse only if that happened, and the count after
                // the loop makes sure it did.
                if (auto was = lastRarity.find(s); was != lastRarity.end() && was->second >= 4 && rarity < 4) ++colourDropped;
                lastRarity[s] = rarity;
            }
        }
    }
    EXPECT_LE(list.poolSize(), 8) << "rows are reused, not made for every row of the list";
    EXPECT_EQ(Panel().Rows().size(), static_cast<std::size_t>(list.poolSize()));
    EXPECT_GT(colourDropped, 0) << "some cell went from a coloured rarity to one without its own colour";

    // A recycled cell far down still picks its own character.
    list.ScrollToIndex(52 / CharacterSlotRow::SLOTS);
    Tick();
    Click("Extra52");
    EXPECT_EQ(Doll().currentCharacter->itemID, "Extra52");
    Tick();
    EXPECT_TRUE(Slot("Extra52")->selectedFrame->gameObject->activeSelf());
    EXPECT_EQ(Slot("Extra0"), nullptr) << "the first row is out of view";
}
