/*
 * Measures the banner page of the running main scene in canvas rectangles and fails when things
 * collide. One test takes a warp screenshot on each kind of banner and compares the app's name
 * with the graphics drawn around it; the other raises the balances to the largest int and compares
 * each counter with its neighbours. Both change the game state first, let time pass so the page
 * follows, and then read the bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/account/ScreenShotController.h"
#include "game/core/AssetsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/BannerHandler.h"
#include "tests/game/scenes/MainRoadDriver.h"

using QuillFramework::Social::ScreenShotController;

namespace {
engine::Rect Bounds(engine::GameObject* go) { return engine::RectTransform::Of(go)->CanvasBounds(); }

// The part of two rectangles they share, empty when they only touch.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Each side must reach in by more than half a unit: a box from 0 to 100 and one starting at
    // 99.6 do not count as overlapping, while one starting at 99 does.
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
}
bool Holds(const engine::Rect& outer, const engine::Rect& inner) {
    // No slack here: equal edges still count as held, but a box that falls short by any fraction
    // does not.
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width && outer.y + outer.height >= inner.y + inner.height;
}
bool IsAncestor(engine::GameObject* maybe, engine::GameObject* of) {
    // The walk starts at the object itself, so an object counts as its own ancestor.
    for (engine::GameObject* go = of; go; go = go->parent())
        if (go == maybe) return true;
    return false;
}
// Where a left-aligned text's letters are drawn: its box, as wide as its widest line.
engine::Rect Inked(engine::Text* text) {
    engine::Rect r = Bounds(text->gameObject);
    // The letters can be wider than the box; the rectangle then runs past the box's right edge, so
    // a collision out there is still found.
    r.width = text->preferredWidth();
    return r;
}

std::shared_ptr<BannerData> Banner(const std::string& name) {
    // Gives null when no banner has the name, so the names in the test's table must match the
    // loaded assets exactly.
    for (const auto& b : AssetsManager::Instance->banners)
        if (b->name == name) return b;
    return nullptr;
}
}  // namespace

class BannerPageLayout : public MainSceneTest {};

// On every kind of banner, the name that a screenshot carries lies where nothing of the page is drawn:
// anything it touches must lie wholly behind it (the page's background, the shelf).
TEST_F(BannerPageLayout, TheScreenshotsAppNameCoversNothingOnThePage) {
    const struct {
        WarpType type;
        const char* banner;
    } banners[] = {{WarpType::CharacterWarp, "2.1_acheron"}, {WarpType::LightconeWarp, "2.1_along_the_passing_shore"}, {WarpType::RegularWarp, "1.0_stellar_warp"}};
    for (const auto& b : banners) {
        SCOPED_TRACE(b.banner);
        GachaManager::Instance->SwapWarpType(static_cast<int>(b.type));
        GachaManager::Instance->SetCurrentBanner(Banner(b.banner));
        // Gives the page time to show the new banner before the picture is taken and measured.
        app.Wait(0.3f);
        ScreenShotController::instance->TakeGachaScreenShot();
        engine::GameObject* name = ScreenShotController::instance->gameNameUI;
        ASSERT_TRUE(name && name->activeInHierarchy());
        auto* text = name->GetComponent<engine::Text>();
        EXPECT_TRUE(FitTextToBox::Fits(*text)) << "the name runs out of its box";
        EXPECT_GE(text->fontSize, FitTextToBox::MIN_SIZE);
        const engine::Rect drawn = Bounds(name);
        // The name's parent marks what belongs to the page; graphics outside it are not compared.
        engine::GameObject* page = name->parent();
        for (engine::Graphic* g : engine::SceneManager::FindObjectsOfType<engine::Graphic>(false)) {
            engine::GameObject* go = g->gameObject;
            // The name's own ancestors are left out, since a container is expected to lie around
            // its child, and a disabled graphic draws nothing. The page object itself also drops
            // out here, being the name's parent.
            if (go == name || IsAncestor(go, name) || !IsAncestor(page, go) || !g->enabled()) continue;
            if (auto* t = dynamic_cast<engine::Text*>(g); t && t->text.empty()) continue;
            // An image with no sprite and an alpha under 0.05 leaves nothing to see, so the name
            // may lie across it.
            if (auto* i = dynamic_cast<engine::Image*>(g); i && !i->sprite && i->color.a < 0.05f) continue;
            const engine::Rect r = Bounds(go);
            if (Overlap(r, drawn) && !Holds(r, drawn)) ADD_FAILURE() << "the name covers " << go->name;
        }
        // The name is still showing after the screenshot, so each round hides it before the next
        // banner is set.
        ScreenShotController::instance->gameNameUI->SetActive(false);
        app.Wait(0.2f);
    }
}

// Every balance at the largest 32-bit value: each counter still reads at 14 units or more inside its
// box, and keeps a gap to every other counter's icon and number and to the account button.
TEST_F(BannerPageLayout, AtTheLargestBalanceEveryCounterKeepsAGapToItsNeighbours) {
    // The hook is a static that outlives this test, so the old one is kept and put back in the
    // last line.
    auto coins = BannerHandler::currentBalanceString;
    // The coin text takes its number from this hook, while the passes and the jade take theirs
    // from their Currency amounts, so the two are raised separately.
    BannerHandler::currentBalanceString = [] { return std::to_string(INT_MAX); };
    for (Currency* c : {&MoneyManager::Instance->starRailPass, &MoneyManager::Instance->starRailSpecialPass, &MoneyManager::Instance->stellarJade})
        c->amount = INT_MAX;
    app.Wait(0.2f);
    const char* counters[] = {"StarRailPass", "StarRailSpecialPass", "StellarJade", "Credit"};
    constexpr float GAP = 4;
    for (const char* counter : counters) {
        SCOPED_TRACE(counter);
        auto* text = engine::SceneManager::Find(counter)->GetComponent<engine::Text>();
        // Checked before the fit: a counter still showing an old, short number would pass the size
        // checks without proving anything about the ten digits of 2147483647.
        ASSERT_EQ(text->text, std::to_string(INT_MAX));
        EXPECT_GE(text->fontSize, FitTextToBox::MIN_SIZE);
        EXPECT_TRUE(FitTextToBox::Fits(*text)) << "needs " << text->preferredWidth() << " in a box of " << Bounds(text->gameObject).width;
        engine::Rect ink = Inked(text);
        // Widening this number by the gap on both sides turns a distance check into an overlap
        // check: letters from 100 to 160 are tested as 96 to 164. With the half unit Overlap
        // forgives, a neighbour starting at 163.5 still passes.
        ink.x -= GAP;
        ink.width += 2 * GAP;
        std::vector<std::pair<std::string, engine::Rect>> others{{"AccountButton", Bounds(engine::SceneManager::Find("AccountButton"))}};
        for (const char* other : counters) {
            // Comparing pointers is enough, as both loops walk the same array. A counter's own
            // icon is skipped along with its number.
            if (other == counter) continue;
            others.emplace_back(std::string(other), Inked(engine::SceneManager::Find(other)->GetComponent<engine::Text>()));
            others.emplace_back(std::string(other) + "Icon", Bounds(engine::SceneManager::Find(std::string(other) + "Icon")));
        }
        for (const auto& [name, rect] : others) EXPECT_FALSE(Overlap(ink, rect)) << "the number reaches " << name;
    }
    BannerHandler::currentBalanceString = coins;
}
