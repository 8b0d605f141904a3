/*
 * Presses the gift buttons of a built collection screen and checks what each gift leaves behind:
 * the items and jade still owned, the save file, the doll's reaction and the speech box. A test
 * stocks the record or the catalogue before BuildScreen, picks the receiver with Dress, then calls
 * Gift, which lets the doll's bounce run out so that the next press counts. Preferences and gift
 * actions are edited in place on the loaded characters, and several tests put them back at their
 * end. The parameterised reactions go round the buttons and hand the gift to the doll directly.
 */
#include "game/warp/collection/GiftButton.h"

#include "CollectionFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/core/AudioManager.h"
#include "game/core/FileDataHandler.h"
#include "game/core/SoundEvents.h"
#include "game/catalogue/OverloadGiftResponsesDialogue.h"
#include "game/core/ReturnJadeAction.h"
#include "game/warp/collection/DialogueManager.h"
#include "game/warp/collection/GiftsPanel.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;

namespace {
// Every helper looks its object up again on each call, so a test may reopen the screen and go on
// without holding pointers to old buttons.
class Gifts : public CollectionTest {
protected:
    // The result is dereferenced unchecked, so the screen must have been built first.
    GiftsPanel& Panel() { return *screenRoot->GetComponentInChildren<GiftsPanel>(true); }
    // Null means that no spawned button carries this id, which is how a test sees that a gift is
    // no longer offered. Buttons without gift data are passed over.
    GiftButton* Button(const std::string& id) {
        for (GiftButton* b : Panel().spawnedGifts)
            if (b->giftData && b->giftData->itemID == id) return b;
        return nullptr;
    }
    // No entry counts as 0, so an item used up and one never owned look the same here.
    int Owned(const std::string& id) {
        const ObtainedItem* o = Record().GetObtainedItem(id);
        return o ? o->quantity : 0;
    }
    // Points into the character's own list, so edits reach the loaded character. Adding to or
    // erasing from that list can leave the pointer dangling; look it up again or copy the value
    // first.
    ItemPreference* PreferenceOf(const std::string& character, const std::string& item) {
        for (auto& p : CharacterById(character)->itemPreferences)
            if (p.item && p.item->itemID == item) return &p;
        return nullptr;
    }
    // A gift item of this test only: no character has a feeling for it and no overload entry names it.
    std::shared_ptr<Item> AddPebble() {
        auto pebble = std::make_shared<Item>();
        pebble->name = "Pebble";
        pebble->itemID = "Pebble";
        pebble->itemName = "Pebble";
        pebble->itemType = ItemType::Item;
        pebble->splashArt = "item/flower";
        // The catalogue and the caller share one object, so a preference built on the returned
        // pointer names the very item the catalogue holds.
        assets->allMiscellaneousItems.push_back(pebble);
        return pebble;
    }
    void SetJade(int amount) { money->stellarJade.amount = amount; }
    // Waits out the bounce so the next gift is accepted.
    void Gift(const std::string& id) {
        // A failed ASSERT leaves only this helper: the press is skipped, but the calling test runs
        // on.
        ASSERT_NE(Button(id), nullptr) << id;
        Button(id)->GiftCharacter();
        TickSeconds(0.5f);
    }
    // A new handler reads the test's own directory each time, so the result is what was written to
    // disk and not the state in memory.
    std::optional<GameData> FileRecord() { return FileDataHandler(dir.path(), "gamedata.json").Load(); }
};
}  // namespace

// The balance must exceed the price: 100 is refused and stays 100, while 101 pays and leaves 1.
// With the character's return action 20 comes back, so 101 - 100 + 20 = 81 and 5000 - 100 + 20 =
// 4980.
TEST_F(Gifts, JadeGiftNeedsMoreThanOneHundred) {
    struct Case {
        int balance;
        bool returns;
        int after;
    };
    const Case cases[] = {{100, false, 100}, {101, false, 1}, {101, true, 81}, {5000, true, 4980}};
    BuildScreen();
    Dress("Acheron");
    // This copy keeps the action alive while the first two cases set the preference's own to null.
    // The last case returns jade, so the character ends with its action in place.
    auto action = PreferenceOf("Acheron", "JadeGift")->giftAction;
    for (const Case& c : cases) {
        SetJade(c.balance);
        PreferenceOf("Acheron", "JadeGift")->giftAction = c.returns ? action : nullptr;
        // The first case logs a refusal; left in the log, it would fail the cases that expect
        // none.
        log.Clear();
        Gift("JadeGift");
        EXPECT_EQ(money->stellarJade.amount, c.after) << c.balance;
        EXPECT_EQ(log.Contains("Not enough stellar jade to gift character"), c.balance <= 100) << c.balance;
    }
}

// Jade handed back by a jade gift comes out of the jade given, or jade would be endless.
TEST_F(Gifts, NoShippedJadeGiftReturnsMoreThanItCosts) {
    int returning = 0;
    for (const auto& character : assets->characters)
        for (const auto& preference : character->itemPreferences) {
            // The cast gives null for a preference with no action or with another kind of action,
            // and those are skipped.
            auto refund = std::dynamic_pointer_cast<ReturnJadeAction>(preference.giftAction);
            if (!refund || !preference.item || preference.item->itemID != "JadeGift") continue;
            ++returning;
            EXPECT_LE(refund->returnAmount, GiftButton::JADE_GIFT_AMOUNT) << character->itemID;
        }
    // Without this count the test would also pass if the loop matched nothing.
    EXPECT_GT(returning, 0) << "the shipped characters hand some jade back";
}

// One press charges 100 and hands 20 back, 1000 - 100 + 20 = 980, and both must reach the file in
// a single write. The log counts would show a second save or a load in between.
TEST_F(Gifts, JadeReturnSavesTheChargedGiftOnceWithoutReadingTheFileBack) {
    BuildScreen();
    Dress("Acheron");
    SetJade(1000);
    // Cleared after the screen is built and the doll dressed, so only the gift's own saves and
    // loads are counted.
    log.Clear();
    Gift("JadeGift");
    EXPECT_EQ(money->stellarJade.amount, 980);
    EXPECT_EQ(log.Count("Saving game data to local file"), 1);
    EXPECT_EQ(log.Count("Load from local file"), 0);
    auto file = FileRecord();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->stellarJade, 980) << "the file holds the charge and the returned jade together";
}

// The refund's save must already lack the banana: one of two is left in the file as in memory,
// beside 10 + 30 = 40 jade. The starting 10 also shows that an item gift is not held to the jade
// gift's minimum.
TEST_F(Gifts, ItemGiftThatReturnsJadeSavesTheItemAlreadyTaken) {
    Own("Banana", ItemType::Item, 2);
    BuildScreen();
    Dress("Acheron");
    auto refund = std::make_shared<ReturnJadeAction>();
    refund->returnAmount = 30;
    PreferenceOf("Acheron", "Banana")->giftAction = refund;
    SetJade(10);
    Gift("Banana");
    auto file = FileRecord();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->stellarJade, 40);
    ASSERT_NE(file->GetObtainedItem("Banana"), nullptr);
    EXPECT_EQ(file->GetObtainedItem("Banana")->quantity, 1);
    EXPECT_EQ(Owned("Banana"), 1);
    // The preference belongs to the loaded character, so the made-up refund is taken off again.
    PreferenceOf("Acheron", "Banana")->giftAction = nullptr;
}

TEST_F(Gifts, GiftWithoutAPreferenceIsRefusedBeforeAnythingIsTaken) {
    AddPebble();
    Own("Pebble", ItemType::Item, 2);
    BuildScreen();
    Dress("Kafka");
    // Emptied after the setup, so the check below speaks of the refused press alone.
    engine::Analytics::ClearRecorded();
    Gift("Pebble");
    EXPECT_EQ(Owned("Pebble"), 2);
    EXPECT_EQ(Button("Pebble")->quantityCount->text, "2");
    EXPECT_TRUE(log.Contains("Can't find a match for item: Pebble (Item) in character preferences for Kafka (Character)"));
    EXPECT_TRUE(engine::Analytics::Recorded().empty());

    // The jade gift likewise keeps the jade when the character has no feeling for it.
    auto jadePreference = *PreferenceOf("Kafka", "JadeGift");
    // The copy above outlives the erase, which destroys the list's own element. It is pushed back
    // after the check and so ends up last in the list.
    auto& prefs = CharacterById("Kafka")->itemPreferences;
    std::erase_if(prefs, [](const ItemPreference& p) { return p.item && p.item->itemID == "JadeGift"; });
    SetJade(500);
    Gift("JadeGift");
    EXPECT_EQ(money->stellarJade.amount, 500);
    prefs.push_back(jadePreference);
}

namespace {
// What each feeling for a gift plays and shows: the sound, the eye and the particle (the eye alone
// does not tell Happy from Love, nor Serious from Surprised).
struct ReactionCase {
    const char* name;
    CharacterReaction feeling;
    const char* sound;
    // Pointers to members let the case table name a doll's fields before any doll exists; the test
    // applies them to the doll on screen.
    engine::SpritePtr CharacterHandler::*eye;
    engine::ParticleSystem* CharacterHandler::*particle;
};

class GiftReactions : public Gifts, public ::testing::WithParamInterface<ReactionCase> {
protected:
    // The base set-up comes first because it provides the services object. The sound components
    // join only once the null backend is in place, so what they play is recorded there.
    void SetUp() override {
        Gifts::SetUp();
        auto b = std::make_unique<engine::NullAudioBackend>();
        // UseBackend takes the ownership, so the raw pointer is kept beforehand. It is good only
        // while the engine keeps this backend.
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        services->AddComponent<SoundEvents>();
        services->AddComponent<AudioManager>();
    }
    engine::NullAudioBackend* backend = nullptr;
};
}  // namespace

TEST_P(GiftReactions, PlayTheirSoundAndShowTheirFace) {
    const ReactionCase& c = GetParam();
    auto pebble = AddPebble();
    BuildScreen();
    Dress("Kafka");
    ItemPreference feeling;
    feeling.item = pebble;
    feeling.preferenceType = c.feeling;
    feeling.responseDialogues = {"Oh."};
    CharacterById("Kafka")->itemPreferences.push_back(feeling);
    Settle();
    // Sounds from opening the screen and dressing the doll are dropped here, or the count of
    // exactly one play below would not hold.
    backend->calls.clear();

    Doll().ReceiveGift(pebble);
    Tick();
    std::vector<std::string> played;
    for (const auto& call : backend->calls)
        if (call.op == "play") played.push_back(call.clip);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find(c.sound), std::string::npos) << played[0];
    EXPECT_EQ(Doll().eye->sprite, Doll().*c.eye);
    // Exactly the case's particle may play. Neutral names none, and no member pointer equals null,
    // so for it all six must be still. A particle the doll lacks counts as not playing.
    for (auto particle : {&CharacterHandler::happyParticle, &CharacterHandler::loveParticle, &CharacterHandler::sadParticle,
                          &CharacterHandler::angryParticle, &CharacterHandler::surprisedParticle, &CharacterHandler::stomachFullParticle})
        EXPECT_EQ(Doll().*particle && (Doll().*particle)->isPlaying(), particle == c.particle);
}

// Dislikes and ReallyDislikes share sound and particle and differ only in the eye. No row names
// the stomachFullParticle, so each case also checks that it stays still.
INSTANTIATE_TEST_SUITE_P(
    Feelings, GiftReactions,
    ::testing::Values(
        ReactionCase{"Loves", CharacterReaction::Loves, "loveEmotion", &CharacterHandler::anyaEye, &CharacterHandler::loveParticle},
        ReactionCase{"Likes", CharacterReaction::Likes, "happyEmotion", &CharacterHandler::anyaEye, &CharacterHandler::happyParticle},
        ReactionCase{"Neutral", CharacterReaction::Neutral, "normalEmotion", &CharacterHandler::normalEye, nullptr},
        ReactionCase{"Dislikes", CharacterReaction::Dislikes, "angryEmotion", &CharacterHandler::seriousEye, &CharacterHandler::angryParticle},
        ReactionCase{"ReallyDislikes", CharacterReaction::ReallyDislikes, "angryEmotion", &CharacterHandler::angryEye,
                     &CharacterHandler::angryParticle},
        ReactionCase{"HeartBroken", CharacterReaction::HeartBroken, "sadEmotion", &CharacterHandler::sadEye, &CharacterHandler::sadParticle},
        ReactionCase{"Intrigued", CharacterReaction::Intrigued, "surprisedEmotion", &CharacterHandler::seriousEye,
                     &CharacterHandler::surprisedParticle}),
    [](const auto& p) { return std::string(p.param.name); });

// Gifts 1 and 2 get the usual face, 3 and 4 the full one, and the tracker goes on counting past
// the threshold.
TEST_F(Gifts, TheThirdBananaOverloadsUntilTheCharacterChanges) {
    Own("Banana", ItemType::Item, 9);
    BuildScreen();
    Dress("Acheron");  // likes bananas; the overload threshold is 3
    for (int i = 1; i <= 4; ++i) {
        Gift("Banana");
        const bool overloaded = i >= 3;
        EXPECT_EQ(Doll().eye->sprite, overloaded ? Doll().stomachFullEye : Doll().anyaEye) << "gift " << i;
        EXPECT_EQ(Doll().giftAmountTracker["Banana"], i);
    }
    const auto& overload = assets->overloadGiftResponsesDialogue->reponses;
    const auto entry = std::find_if(overload.begin(), overload.end(), [](const auto& r) { return r.item->itemID == "Banana"; });
    const std::string line = DialogueManager::Instance->dialogueText->text;
    // Any of the entry's responses will do, as the test does not fix which one is picked.
    EXPECT_NE(std::find(entry->responses.begin(), entry->responses.end(), line), entry->responses.end()) << line;

    Dress("Kafka");
    Dress("Acheron");
    // Reading with brackets gives 0 for a missing key too, so this holds whether the tracker was
    // emptied or its count set to zero.
    EXPECT_EQ(Doll().giftAmountTracker["Banana"], 0);
    Gift("Banana");
    EXPECT_EQ(Doll().eye->sprite, Doll().anyaEye);
    // Overloading gifts are used up like the others: 9 - 4 - 1 = 4.
    EXPECT_EQ(Owned("Banana"), 4);
}

// Six gifts are twice the banana's threshold, and the face never changes.
TEST_F(Gifts, GiftWithoutAnOverloadEntryHasNoLimit) {
    auto pebble = AddPebble();
    Own("Pebble", ItemType::Item, 6);
    BuildScreen();
    auto kafka = Dress("Kafka");
    ItemPreference liked;
    liked.item = pebble;
    liked.preferenceType = CharacterReaction::Likes;
    liked.responseDialogues = {"A nice pebble."};
    kafka->itemPreferences.push_back(liked);
    for (int i = 0; i < 6; ++i) {
        Gift("Pebble");
        EXPECT_EQ(Doll().eye->sprite, Doll().anyaEye) << "gift " << i;
    }
    // Uses count because brackets would add the very entry whose absence is checked.
    EXPECT_EQ(Doll().giftAmountTracker.count("Pebble"), 0u);
    EXPECT_EQ(DialogueManager::Instance->dialogueText->text, "A nice pebble.");
    kafka->itemPreferences.pop_back();
}

TEST_F(Gifts, LastCopyShowsZeroAndHasNoButtonOnTheNextOpening) {
    Own("Flower", ItemType::Item, 1);
    BuildScreen();
    Dress("Acheron");
    Gift("Flower");
    EXPECT_EQ(Button("Flower")->quantityCount->text, "0");
    EXPECT_FALSE(Record().HasObtainedItem("Flower"));
    ASSERT_EQ(engine::Analytics::Recorded().size(), 1u);
    EXPECT_EQ(engine::Analytics::Recorded()[0].name, "gift_button_clicked");
    // The used-up gift keeps its button, showing 0, while the panel stays open; only the reopened
    // panel leaves it out.
    Reopen();
    EXPECT_EQ(Button("Flower"), nullptr);
    ASSERT_FALSE(Panel().spawnedGifts.empty());
    EXPECT_EQ(Panel().spawnedGifts.front()->giftData->itemID, "JadeGift");
}

TEST_F(Gifts, CountsAboveNinetyNineShowNinetyNinePlus) {
    for (auto [count, text] : {std::pair{0, "0"}, {99, "99"}, {100, "99+"}, {10000, "99+"}}) EXPECT_EQ(GiftButton::CountText(count), text);
    // The jade gift's label shows the jade balance, so 150 reads as 99+.
    SetJade(150);
    BuildScreen();
    EXPECT_EQ(Button("JadeGift")->quantityCount->text, "99+");
}

TEST_F(Gifts, AnAnimatingDollTakesNoGift) {
    Own("Cake", ItemType::Item, 1);
    BuildScreen();
    Dress("Acheron");
    // A scale of 1.5 makes the doll count as animating without running a real bounce.
    Doll().rectTransform->localScale = {1.5f, 1.5f, 1};
    Button("Cake")->GiftCharacter();
    EXPECT_TRUE(log.Contains("Cannot gift a character that is animating"));
    EXPECT_EQ(Owned("Cake"), 1);
}

// Each line restarts the three seconds: the box is still open 5.8 s after the first line, and
// closed 3.1 s after the second.
TEST_F(Gifts, SpeechBoxClosesThreeSecondsAfterTheLastLine) {
    BuildScreen();
    auto& box = *DialogueManager::Instance;
    box.SetDialogue("First");
    TickSeconds(2.9f);
    EXPECT_TRUE(box.IsOpen());
    box.SetDialogue("Second");
    TickSeconds(2.9f);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.dialogueText->text, "Second");
    TickSeconds(0.2f);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(box.costumePanelRect->sizeDelta.y, box.normalTopicPanelY);
}
