/*
 * Measures reward cards after they have been laid out, in canvas units, instead of comparing
 * pictures. Both tests build items, activate the reveal UI, show the items and wait before reading
 * any geometry. The first checks a single reward's text boxes against each other and the screen
 * for names of several lengths; the second works out where a turned picture is really drawn on
 * each summary card.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/ui/FitTextToBox.h"
#include "game/warp/ui/RewardCard.h"
#include "tests/game/warp/ui/RevealFixture.h"
#include "tests/support/GoldenImage.h"

namespace {
// Takes corner 0 as bottom left and corner 2 as top right, with y growing upwards: corners (10,
// 20) and (110, 70) give x 10, y 20, width 100, height 50. It suits only unturned objects, so the
// summary test works on the corners themselves.
engine::Rect CanvasRect(engine::GameObject* go) {
    engine::Vector2 c[4];
    engine::RectTransform::Of(go)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

struct NameCase {
    // Kept apart from the name because it becomes the test's suffix, where spaces are not
    // accepted.
    const char* label;
    const char* name;
    bool lightcone;
};

class RewardCardLayout : public RevealFixture, public ::testing::WithParamInterface<NameCase> {
protected:
    // The width matches the 540 that the right-edge checks below compare with; change them
    // together.
    testsupport::HeadlessScreen screen{540, 960};
};
}  // namespace

// Whatever the name, it stays in its box (shrunk, then wrapped), clear of the description; the
// description starts inside the info card, stays in its own box and on the screen.
TEST_P(RewardCardLayout, NameAndDescriptionStayInTheirBoxes) {
    ASSERT_TRUE(screen.ok());
    auto item = GetParam().lightcone ? MakeLightcone(GetParam().name, 4) : MakeCharacter(GetParam().name, 4);
    item->itemName = GetParam().name;
    item->itemDescription = "A long description that needs more than one line, so that it has to wrap inside its own box under the name.";
    // A character has a second description field, so both get the long text. For a light cone the
    // cast gives null and this is skipped.
    if (auto* character = dynamic_cast<Character*>(item.get())) character->characterDescription = item->itemDescription;
    ui->gameObject->SetActive(true);
    ui->ShowSingleReward(*item);
    Wait(1.5f);

    engine::Text& name = *ui->rewardName;
    engine::Text& description = *ui->rewardDescription;
    EXPECT_TRUE(FitTextToBox::Fits(name)) << "name " << name.preferredWidth() << " x " << name.preferredHeight();
    EXPECT_TRUE(FitTextToBox::Fits(description)) << "description at " << description.fontSize;
    // Fits alone could be met by shrinking the text without end, so the smallest size is checked
    // along with it.
    EXPECT_GE(name.fontSize, FitTextToBox::MIN_SIZE);
    EXPECT_GE(description.fontSize, FitTextToBox::MIN_SIZE);

    const engine::Rect card = CanvasRect(ui->infoCardRect->gameObject);
    const engine::Rect nameBox = CanvasRect(name.gameObject), text = CanvasRect(description.gameObject);
    // The box is the text's grandparent, so putting another object between them in the hierarchy
    // would make this measure the wrong one.
    const engine::Rect descriptionBox = CanvasRect(description.gameObject->parent()->parent());
    EXPECT_GE(text.x, card.x) << "the description starts left of its card";
    EXPECT_GE(text.x, descriptionBox.x);
    EXPECT_LE(text.x + text.width, descriptionBox.x + descriptionBox.width);
    EXPECT_LE(descriptionBox.x + descriptionBox.width, 540) << "cut at the screen edge";
    EXPECT_LE(card.x + card.width, 540);
    // A box's y is its bottom edge: a description box at y 100 with height 200 needs the name at
    // 300 or higher. Edges that just meet pass.
    EXPECT_GE(nameBox.y, descriptionBox.y + descriptionBox.height) << "the name touches the description";
    // The two boxes stack in one column: the description's under the name card, neither on the other.
    EXPECT_LE(descriptionBox.y + descriptionBox.height, card.y) << "the description box overlaps the name card";
    EXPECT_FLOAT_EQ(descriptionBox.x, card.x) << "the description box stands out of line with the name card";
    EXPECT_GE(descriptionBox.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, RewardCardLayout,
                         ::testing::Values(NameCase{"Short", "Asta", false}, NameCase{"Long", "Along the Passing Shore", true},
                                           NameCase{"TwoLines", "Before the Tutorial Mission Starts Everlasting Brilliance", true}),
                         [](const auto& p) { return std::string(p.param.label); });

namespace {
class SummaryCardLayout : public RevealFixture {
protected:
    testsupport::HeadlessScreen screen{540, 960};
};
}  // namespace

// A light cone's summary card shows its whole picture, turned, inside the narrow card: not a slanted
// stripe cut out of a picture wider than the card.
TEST_F(SummaryCardLayout, ALightconeCardShowsItsWholePictureInsideTheCard) {
    ASSERT_TRUE(screen.ok());
    std::vector<std::shared_ptr<Item>> ten;
    for (int i = 0; i < 10; ++i) {
        // Each cone gets its own id, cone0 to cone9, though all share one picture.
        auto cone = MakeLightcone("cone" + std::to_string(i), 4);
        cone->splashArt = "lightcone/night_on_the_milky_way";
        ten.push_back(cone);
    }
    ui->gameObject->SetActive(true);
    ui->ShowAllRewards(ten);
    Wait(1.5f);
    for (int i = 0; i < ui->RewardHolder->childCount(); ++i) {
        auto* card = ui->RewardHolder->GetChild(i)->GetComponent<RewardCard>();
        engine::Vector2 cardCorners[4], pictureCorners[4];
        engine::RectTransform::Of(card->gameObject)->GetWorldCorners(cardCorners);
        // Fatal, because the sprite's size is read below.
        ASSERT_NE(card->CharacterImage->sprite, nullptr);
        EXPECT_TRUE(card->CharacterImage->preserveAspect) << "the picture is stretched square";
        // The drawn picture: the sprite's aspect inside the image's box, turned with it.
        card->CharacterImage->rectTransform()->GetWorldCorners(pictureCorners);
        const float aspect = card->CharacterImage->sprite->width() / card->CharacterImage->sprite->height();
        const engine::Vector2 centre = (pictureCorners[0] + pictureCorners[2]) * 0.5f;
        // Both are half-extents along the turned edges. In a square box of side 200 a 300 by 400
        // sprite has aspect 0.75, so up is 100 long and across 75. This holds only for a square
        // box and a picture no wider than it is tall.
        const engine::Vector2 up = (pictureCorners[1] - pictureCorners[0]) * 0.5f, across = (pictureCorners[3] - pictureCorners[0]) * (0.5f * aspect);
        // All four corners are tried, since the turn decides which one reaches furthest sideways.
        // Half a unit of slack absorbs rounding.
        for (const engine::Vector2& drawn : {centre + up + across, centre + up - across, centre - up + across, centre - up - across}) {
            EXPECT_GE(drawn.x, cardCorners[0].x - 0.5f) << "card " << i;
            EXPECT_LE(drawn.x, cardCorners[2].x + 0.5f) << "card " << i;
        }
    }
}
