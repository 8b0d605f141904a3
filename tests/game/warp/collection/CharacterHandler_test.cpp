/*
 * Dresses the collection screen's doll and reads back what it shows: where layers sit, which
 * sprites, eyes and highlights they hold, and how the doll moves in its dances. Tests call
 * BuildScreen first, then Dress to put a character on the doll, and then change a piece, an
 * emotion or a dance. Fitting depends on the wearer, so the character has to come before the
 * costume. Movement and emotions play out over frames, so time is run with Settle, TickSeconds or
 * Tick before their end state is read.
 */
#include "game/warp/collection/CharacterHandler.h"

#include <algorithm>
#include <cmath>

#include "CollectionFixture.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using engine::Vector3;

namespace {
const std::string HEAD_52 = "com.quillfen.loopline.costume.head.items_52";
const std::string HEADBACK_53 = "com.quillfen.loopline.costume.headback.items_53";
const std::string BODY_44 = "com.quillfen.loopline.costume.body.items_44";
const std::string BODYBACK_45 = "com.quillfen.loopline.costume.bodyback.items_45";
const std::string LEG_46 = "com.quillfen.loopline.costume.leg.items_46";
const std::string SHOES_48 = "com.quillfen.loopline.costume.shoes.items_48";
const std::string ACHERON_BODY = "com.quillfen.loopline.costume.body.items_50";
const std::string ACHERON_LEG = "com.quillfen.loopline.costume.leg.items_51";
const std::string SPECIAL_FACE = "com.quillfen.loopline.costume.face.items_54";
const std::string SPECIAL_FACEBACK = "com.quillfen.loopline.costume.faceback.items_55";

// Where a costume piece must land, written out from the fitting table (not read from the code).
struct Placement {
    const char* name;
    const char* character;
    std::string piece;
    // The layer to inspect, which need not be the piece's own slot: BODY_44 is also checked on
    // BodyBack, where its side piece is drawn.
    ClotheType slot;
    Vector2 offset;
    Vector2 scale;
    float rotationZ;
};

// The same costume is fitted to the wearer: BODY_44 keeps its place and size on Caelus, but drops
// by 13.5 and shrinks to 0.85 in height on Arlan. A neutral row, offset (0, 0) and scale (1, 1),
// records that no fitting applies, as for shoes even on Herta.
const Placement PLACEMENTS[] = {
    {"MaleTallLegTurnsAndShifts", "Caelus", LEG_46, ClotheType::Leg, {-2, 0}, {1, 1}, 2},
    {"MaleTallBody", "Caelus", BODY_44, ClotheType::Body, {0, 0}, {1, 1}, 0},
    {"MaleMediumBody", "Arlan", BODY_44, ClotheType::Body, {0, -13.5f}, {1, 0.85f}, 0},
    {"MaleMediumHead", "Arlan", HEAD_52, ClotheType::Head, {0, -25}, {0.9f, 0.9f}, 0},
    {"FemaleTallHead", "Kafka", HEAD_52, ClotheType::Head, {0, -3}, {1, 1}, 0},
    {"FemaleTallLeg", "Kafka", LEG_46, ClotheType::Leg, {-2, -7}, {1, 1}, 0},
    {"FemaleMediumBody", "Stelle", BODY_44, ClotheType::Body, {0, -19.5f}, {1, 0.85f}, 0},
    {"FemaleMediumLeg", "Stelle", LEG_46, ClotheType::Leg, {-2, -20}, {1, 0.9f}, 0},
    {"FemaleShortHead", "Herta", HEAD_52, ClotheType::Head, {0, -62}, {0.8f, 0.8f}, 0},
    {"FemaleShortLeg", "Herta", LEG_46, ClotheType::Leg, {-2, -52}, {1, 0.75f}, 0},
    {"FemaleShortSideBodyBack", "Herta", BODY_44, ClotheType::BodyBack, {0, -56}, {1, 0.75f}, 0},
    {"FemaleShortSideHeadBackIsNeutral", "Herta", HEAD_52, ClotheType::HeadBack, {0, 0}, {1, 1}, 0},
    {"DarkBodyTypeIsNeutral", "Gepard", BODY_44, ClotheType::Body, {0, 0}, {1, 1}, 0},
    {"ShoesAreNeutral", "Herta", SHOES_48, ClotheType::Shoes, {0, 0}, {1, 1}, 0},
};

class DollPlacement : public CollectionTest, public ::testing::WithParamInterface<Placement> {};
}  // namespace

TEST_P(DollPlacement, CostumePieceSitsWhereTheFittingTableSays) {
    const Placement& p = GetParam();
    BuildScreen();
    Dress(p.character);
    auto piece = Piece(p.piece);
    Doll().EquipClothe(piece, false);
    engine::Image* layer = Doll().GetCorrespondingClotheImage(p.slot);
    ASSERT_NE(layer, nullptr);
    auto* rt = layer->rectTransform();
    EXPECT_NEAR(rt->anchoredPosition.x, p.offset.x, 1e-4);
    EXPECT_NEAR(rt->anchoredPosition.y, p.offset.y, 1e-4);
    EXPECT_NEAR(rt->localScale.x, p.scale.x, 1e-4);
    EXPECT_NEAR(rt->localScale.y, p.scale.y, 1e-4);
    // A fitted costume leaves the z scale at 0, where an own piece reads (1, 1, 1), so this tells
    // the two apart even in neutral rows.
    EXPECT_EQ(rt->localScale.z, 0);
    EXPECT_NEAR(rt->localEulerAngles.z, p.rotationZ, 1e-4);
    // A neutral row would say little if nothing had been drawn, so the layer must hold a sprite,
    // and not the empty one.
    ASSERT_NE(layer->sprite, nullptr);
    EXPECT_NE(layer->sprite, Doll().emptySprite);
}

INSTANTIATE_TEST_SUITE_P(FittingTable, DollPlacement, ::testing::ValuesIn(PLACEMENTS),
                         [](const auto& p) { return std::string(p.param.name); });

using CharacterDoll = CollectionTest;

// Own pieces skip the fitting table even on a short body such as Herta's, where a head costume is
// moved by 62 and scaled to 0.8.
TEST_F(CharacterDoll, OwnPiecesAreDrawnUnscaledAtTheLayerOrigin) {
    BuildScreen();
    Dress("Herta");
    auto* rt = Doll().head->rectTransform();
    EXPECT_EQ(rt->anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
    // The same layer with a costume of that slot follows the table, and the own piece puts it back.
    Doll().EquipClothe(Piece(HEAD_52), false);
    EXPECT_NEAR(rt->anchoredPosition.y, -62, 1e-4);
    Doll().EquipClothe(CharacterById("Herta")->defaultClothes->GetClotheOfType(ClotheType::Head), false);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
}

// Follows the saved list of ids through replacing, removing and switching characters. A new piece
// drops the one in its slot and is added at the end, so the list gives the order of putting on,
// not a fixed order of slots.
TEST_F(CharacterDoll, OutfitRecordFollowsEveryDressingStepInWearingOrder) {
    BuildScreen();
    Dress("Kafka");
    using V = std::vector<std::string>;
    EXPECT_EQ(OutfitIds("Kafka"), (V{"kafka.head", "kafka.face", "kafka.faceback", "kafka.body", "kafka.leg"}));

    Doll().EquipClothe(Piece(HEAD_52), false);
    // kafka.head leaves the front and the costume joins the back. The side piece drawn on headBack
    // gets no id of its own.
    EXPECT_EQ(OutfitIds("Kafka"), (V{"kafka.face", "kafka.faceback", "kafka.body", "kafka.leg", HEAD_52}));
    EXPECT_NE(Doll().headBack->sprite, Doll().emptySprite) << "the side piece is drawn";

    Doll().EquipClothe(Piece(BODY_44), false);
    EXPECT_EQ(OutfitIds("Kafka"), (V{"kafka.face", "kafka.faceback", "kafka.leg", HEAD_52, BODY_44}));
    EXPECT_NE(Doll().bodyBack->sprite, Doll().emptySprite);

    // A new head replaces the old one and its side piece's layer goes empty.
    Doll().EquipClothe(CharacterById("Kafka")->defaultClothes->GetClotheOfType(ClotheType::Head), false);
    EXPECT_EQ(OutfitIds("Kafka"), (V{"kafka.face", "kafka.faceback", "kafka.leg", BODY_44, "kafka.head"}));
    EXPECT_EQ(Doll().headBack->sprite, Doll().emptySprite);

    // Removing differs from replacing: kafka.body does not come back, so the slot is left bare and
    // both layers the costume drew on go empty.
    Doll().RemoveEquipedClothe(Piece(BODY_44));
    EXPECT_EQ(OutfitIds("Kafka"), (V{"kafka.face", "kafka.faceback", "kafka.leg", "kafka.head"}));
    EXPECT_EQ(Doll().body->sprite, Doll().emptySprite);
    EXPECT_EQ(Doll().bodyBack->sprite, Doll().emptySprite);

    // Switching away and back dresses the doll from the record.
    Dress("Caelus");
    Dress("Kafka");
    // Still four ids: a switch that dressed the defaults again would bring kafka.body back.
    EXPECT_EQ(OutfitIds("Kafka"), (V{"kafka.face", "kafka.faceback", "kafka.leg", "kafka.head"}));
    EXPECT_TRUE(Doll().HasClotheEquipped(CharacterById("Kafka")->defaultClothes->GetClotheOfType(ClotheType::Head).get()));
    EXPECT_EQ(Doll().GetEquippedClotheOfType(ClotheType::Body), nullptr);
}

// One doll goes through both moves, so the leg check starts from scale 2 and y -130. Reaching 1
// and 0 shows a real zoom back, not a doll that never moved.
TEST_F(CharacterDoll, HeadCostumeZoomsInAndLegCostumeZoomsOut) {
    BuildScreen();
    Dress("Kafka");
    Settle();
    Doll().EquipClothe(Piece(HEAD_52), false);
    Settle();
    EXPECT_NEAR(Doll().rectTransform->localScale.x, 2, 1e-3);
    EXPECT_NEAR(Doll().rectTransform->anchoredPosition.y, -130, 1e-3);
    Doll().EquipClothe(Piece(LEG_46), false);
    Settle();
    EXPECT_NEAR(Doll().rectTransform->localScale.x, 1, 1e-3);
    EXPECT_NEAR(Doll().rectTransform->anchoredPosition.y, 0, 1e-3);
}

namespace {
// Counts the ids found in faces, repeats included: wearing both the own and the special face gives
// 2, having lost both gives 0.
int FaceCount(const std::vector<std::string>& ids, const std::vector<std::string>& faces) {
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](const std::string& id) { return std::find(faces.begin(), faces.end(), id) != faces.end(); }));
}
bool Holds(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

// The special face depends on ACHERON_BODY and ACHERON_LEG being worn together. With both on, the
// skin turns white and the face and faceback are swapped; the body alone leaves the normal skin.
TEST_F(CharacterDoll, AcheronSpecialOutfitReplacesTheFaceSlotsAndGivesThemBack) {
    BuildScreen();
    Dress("Acheron");
    const std::vector<std::string> faces{"acheron.face", SPECIAL_FACE}, backs{"acheron.faceback", SPECIAL_FACEBACK};

    Doll().EquipClothe(Piece(ACHERON_BODY), false);
    EXPECT_EQ(Doll().skinImage->sprite, Doll().skinFemaleTall);
    Doll().EquipClothe(Piece(ACHERON_LEG), false);
    EXPECT_EQ(Doll().skinImage->sprite, Doll().skinFemaleTallWhite);
    auto ids = OutfitIds("Acheron");
    EXPECT_TRUE(Holds(ids, SPECIAL_FACE));
    EXPECT_TRUE(Holds(ids, SPECIAL_FACEBACK));
    // Holding the special face is not enough: the own one must have left, or two pieces would
    // share the slot.
    EXPECT_EQ(FaceCount(ids, faces), 1);
    EXPECT_EQ(FaceCount(ids, backs), 1);
    EXPECT_EQ(Doll().face->sprite->name, Piece(SPECIAL_FACE)->sprite);
    EXPECT_EQ(Doll().faceBack->sprite->name, Piece(SPECIAL_FACEBACK)->sprite);

    // Reloading the saved outfit keeps one face.
    Dress("Kafka");
    // The record already holds the special face here, so dressing from it must not add a second
    // one or bring the own face in beside it.
    Dress("Acheron");
    EXPECT_EQ(Doll().skinImage->sprite, Doll().skinFemaleTallWhite);
    ids = OutfitIds("Acheron");
    EXPECT_EQ(FaceCount(ids, faces), 1);
    EXPECT_EQ(FaceCount(ids, backs), 1);
    EXPECT_TRUE(Holds(ids, SPECIAL_FACE));

    // Taking either special piece off brings the own face back and the special one leaves.
    Doll().RemoveEquipedClothe(Piece(ACHERON_LEG));
    EXPECT_EQ(Doll().skinImage->sprite, Doll().skinFemaleTall);
    ids = OutfitIds("Acheron");
    EXPECT_TRUE(Holds(ids, "acheron.face"));
    EXPECT_TRUE(Holds(ids, "acheron.faceback"));
    EXPECT_FALSE(Holds(ids, SPECIAL_FACE));
    EXPECT_FALSE(Holds(ids, SPECIAL_FACEBACK));
    EXPECT_EQ(Doll().face->sprite->name, "doll/acheron/face");
}

TEST_F(CharacterDoll, ArlanAlwaysWearsTheDarkSkin) {
    BuildScreen();
    Dress("Arlan");
    EXPECT_EQ(Doll().skinImage->sprite, Doll().skinMaleMediumDark);
    Dress("Asta");
    EXPECT_EQ(Doll().skinImage->sprite, Doll().skinFemaleMedium);
}

TEST_F(CharacterDoll, AnyEmotionTurnsBackToNormalAtTheNextIdleMark) {
    BuildScreen();
    auto kaeya = Dress("kaeya");
    EXPECT_EQ(Doll().eye->sprite, Doll().EyeRight);
    // Restarts the idle clock so that the next mark falls at a known time, however long dressing
    // took.
    Doll().emotionElapsed = 0;
    Doll().ShowEmotion(EmotionType::Angry, kaeya.get());
    EXPECT_EQ(Doll().eye->sprite, Doll().angryEye);
    // The mark lies between 2.5 and 3.1 seconds: angry must last through the first wait and be
    // gone after 0.6 more.
    TickSeconds(2.5f);
    EXPECT_EQ(Doll().eye->sprite, Doll().angryEye);
    TickSeconds(0.6f);
    EXPECT_EQ(Doll().eye->sprite, Doll().EyeRight);
    // Eye size and scale follow the sprite and the body type.
    auto* eyeRect = Doll().eyeRectTransform;
    EXPECT_NEAR(eyeRect->sizeDelta.x, Doll().EyeRight->width() / 3.25f, 1e-3);
    EXPECT_NEAR(eyeRect->localScale.x, 1.0f, 1e-4);
}

// Character and emotion decide the result together. Normal lights both highlights on Kafka but
// just the left one on beidou, and Love puts out both of Kafka's, while kaeya keeps the right one
// even with the shared angryEye.
TEST_F(CharacterDoll, EyeTableAndHighlightsFollowTheCharacter) {
    BuildScreen();
    struct Row {
        const char* character;
        EmotionType emotion;
        engine::SpritePtr CharacterHandler::*eye;
        bool leftDot, rightDot;
    };
    const Row rows[] = {
        {"Kafka", EmotionType::Normal, &CharacterHandler::normalEye, true, true},
        {"Kafka", EmotionType::Love, &CharacterHandler::anyaEye, false, false},
        {"beidou", EmotionType::Normal, &CharacterHandler::EyeLeft, true, false},
        {"Kafka", EmotionType::Surprised, &CharacterHandler::seriousEye, false, false},
        {"beidou", EmotionType::Sad, &CharacterHandler::sadEyeLeft, true, false},
        {"fischl", EmotionType::StomachFull, &CharacterHandler::stomachFullEyeLeft, true, false},
        {"kaeya", EmotionType::Giggle, &CharacterHandler::anyaEyeRight, false, true},
        {"kaeya", EmotionType::Angry, &CharacterHandler::angryEye, false, true},
    };
    for (const Row& r : rows) {
        auto c = Dress(r.character);
        // Both highlights are switched on first, so a false in the row proves that ShowEmotion
        // turned one off, and the previous row's state cannot leak in.
        Doll().eyeDotLeft->SetActive(true);
        Doll().eyeDotRight->SetActive(true);
        Doll().ShowEmotion(r.emotion, c.get());
        EXPECT_EQ(Doll().eye->sprite, Doll().*r.eye) << r.character << " " << static_cast<int>(r.emotion);
        EXPECT_EQ(Doll().eyeDotLeft->activeSelf(), r.leftDot) << r.character;
        EXPECT_EQ(Doll().eyeDotRight->activeSelf(), r.rightDot) << r.character;
    }
}

TEST_F(CharacterDoll, InvalidEidolonWarnsAndLeavesTheDollAlone) {
    BuildScreen();
    Dress("Kafka");
    Settle();
    auto* rt = Doll().rectTransform;
    const Vector3 scale = rt->localScale, angles = rt->localEulerAngles;
    const Vector2 at = rt->anchoredPosition;
    Doll().EidolonDance(7);
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid eidolon: 7"));
    EXPECT_EQ(rt->localScale, scale);
    EXPECT_EQ(rt->localEulerAngles, angles);
    EXPECT_EQ(rt->anchoredPosition, at);
}

TEST_F(CharacterDoll, EidolonSixEndsSurprisedAtHalfSize) {
    BuildScreen();
    Dress("Kafka");
    Settle();
    Doll().emotionElapsed = 0;
    Doll().EidolonDance(6);
    // Two looks at one dance: at 2.1 seconds the doll has shrunk to nothing, and at 3.5 it is back
    // at half size.
    TickSeconds(2.1f);
    EXPECT_EQ(Doll().rectTransform->localScale.x, 0);
    TickSeconds(1.4f);
    EXPECT_NEAR(Doll().rectTransform->localScale.x, 0.5f, 1e-3);
    EXPECT_EQ(Doll().eye->sprite, Doll().seriousEye);
}

// Degrees turned frame by frame over `seconds`, whatever the angles read (a frame never turns half a turn).
class EidolonDanceTwice : public CollectionTest, public ::testing::WithParamInterface<int> {
protected:
    float Turned(float seconds) {
        // Takes the short way between two readings: from 350 to 10 the difference is -340, which
        // remainder brings to 20.
        auto wrap = [](float a) { return std::abs(std::remainder(a, 360.0f)); };
        float total = 0;
        Vector3 last = Doll().rectTransform->localEulerAngles;
        // Rounds to whole frames; truncation could lose one when the division lands just under an
        // integer.
        for (int i = 0, n = static_cast<int>(seconds / DT + 0.5f); i < n; ++i) {
            Tick();
            const Vector3 now = Doll().rectTransform->localEulerAngles;
            total += wrap(now.x - last.x) + wrap(now.y - last.y) + wrap(now.z - last.z);
            last = now;
        }
        return total;
    }
};

// Dance and costume move run twice in a row, so that angles left over from the first round would
// show up in the second.
TEST_P(EidolonDanceTwice, EachDanceTurnsByItsAmountAndTheCostumeMoveAfterTakesTheShortWay) {
    const int dance = GetParam();
    // Dances 2, 4 and 5 add up to four full turns, 4 * 360 = 1440; the others must not turn.
    const float turn = dance == 2 || dance == 4 || dance == 5 ? 1440 : 0;
    BuildScreen();
    Dress("Kafka");
    Settle();
    for (int round = 0; round < 2; ++round) {
        Doll().EidolonDance(dance);
        EXPECT_NEAR(Turned(3.5f), turn, 1) << "round " << round;
        EXPECT_NEAR(Doll().rectTransform->localEulerAngles.y, 0, 1e-3) << "round " << round;
        EXPECT_NEAR(Doll().rectTransform->localEulerAngles.z, 0, 1e-3) << "round " << round;
        // Opening and closing both swing the doll out by 10 degrees and back, 20 in all. Reaching
        // -10 the long way round would take 350 and fail the check.
        if (round == 0)
            Doll().CostumeOpenMoveToLeft();
        else
            Doll().CostumeCloseMoveToCenter();
        // To -10 degrees and back.
        EXPECT_NEAR(Turned(1.5f), 20, 0.5f) << "round " << round;
        EXPECT_NEAR(Doll().rectTransform->localEulerAngles.z, 0, 1e-3) << "round " << round;
    }
}

// Range leaves its end out, so this runs dances 1 to 6.
INSTANTIATE_TEST_SUITE_P(Dances, EidolonDanceTwice, ::testing::Range(1, 7),
                         [](const auto& p) { return "Dance" + std::to_string(p.param); });

TEST_F(CharacterDoll, EyeIsHiddenWithoutACharacter) {
    BuildScreen();
    Tick();
    EXPECT_FALSE(Doll().eye->gameObject->activeSelf());
    Dress("Kafka");
    Tick();
    EXPECT_TRUE(Doll().eye->gameObject->activeSelf());
}
