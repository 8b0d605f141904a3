/*
 * Checks how long sprites and their pixels live. Pack art is fetched through two different
 * getters, put on images in a headless scene and ticked, while the test watches the texture's
 * decoded flag, the global count of resident bytes and the sprite library. Solid colours follow
 * the opposite rule, so they have a test of their own in which nothing holds the sprite.
 */
#include "game/core/ui/ContentSprites.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/warp/collection/CollectionArt.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/UiScene.h"

namespace {
constexpr float DT = 1.0f / 60.0f;

// Pack art on a canvas: shown by an image, hidden, or gone.
class PackArt : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test draws without a screen.
    void SetUp() override { ASSERT_TRUE(screen.ok()); }
    engine::Image* Show(const engine::SpritePtr& sprite, bool active = true) {
        engine::Image* image = ui.Panel("Art", {100, 100, 64, 64}, engine::Color::White());
        image->sprite = sprite;
        // Set before the caller's next tick, so a hidden image does not get even one frame in
        // which it could be drawn.
        image->gameObject->SetActive(active);
        return image;
    }
    // Members are built in this order and destroyed in reverse, so the screen outlasts the runtime
    // and the scene.
    testsupport::HeadlessScreen screen{270, 480};
    engine::Runtime runtime;
    testsupport::UiScene ui;
};

struct ArtSource {
    const char* name;
    engine::SpritePtr (*get)(const std::string&);
};
// gtest finds this by argument-dependent lookup, so it must stay in ArtSource's namespace. Without
// it a failure would print the struct's raw bytes, pointers included.
void PrintTo(const ArtSource& source, std::ostream* out) { *out << source.name; }
}  // namespace

class PackArtSources : public PackArt, public ::testing::WithParamInterface<ArtSource> {};

// Only a drawn picture takes memory; it is freed when the last image showing it goes, and asked for
// again it comes back undecoded and decodes at its next draw.
TEST_P(PackArtSources, DecodesWhenFirstDrawnAndFreesWithItsLastImage) {
    const std::string name = GetParam().name;
    // The count covers the whole process, so later checks are made relative to this value and not
    // to zero.
    const std::size_t before = engine::Texture::ResidentBytes();
    // Weak, so that watching the texture does not keep it alive.
    std::weak_ptr<engine::Texture> first;
    {
        // This local is an owner too, which is why the checks for freed memory stand after the
        // closing brace.
        auto sprite = GetParam().get(name);
        ASSERT_NE(sprite, nullptr);
        first = sprite->texture;
        EXPECT_EQ(GetParam().get(name), sprite) << "one sprite while it is held";
        EXPECT_EQ(engine::SpriteLibrary::Find(name), sprite);

        engine::Image* hidden = Show(sprite, false);
        runtime.Tick(DT);
        EXPECT_FALSE(sprite->texture->decoded()) << "built but never shown";

        engine::Image* shown = Show(sprite);
        runtime.Tick(DT);
        EXPECT_TRUE(sprite->texture->decoded());
        // Four bytes a pixel: a 64 by 64 picture would add 16384.
        const std::size_t decodedBytes = static_cast<std::size_t>(sprite->texture->width() * sprite->texture->height() * 4);
        EXPECT_EQ(engine::Texture::ResidentBytes(), before + decodedBytes);

        engine::Destroy(shown->gameObject);
        runtime.Tick(DT);
        EXPECT_TRUE(sprite->texture->decoded()) << "the hidden image still holds it";
        engine::Destroy(hidden->gameObject);
        runtime.Tick(DT);
    }
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(engine::Texture::ResidentBytes(), before);
    EXPECT_EQ(engine::SpriteLibrary::Find(name), nullptr);

    auto again = GetParam().get(name);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->texture->decoded());
    Show(again);
    runtime.Tick(DT);
    EXPECT_TRUE(again->texture->decoded());
}

// Names come from the index because the sprite names contain a slash, which gtest does not accept.
// A third source needs its own branch: index 2 would also be called CollectionArt, and duplicate
// names are rejected.
INSTANTIATE_TEST_SUITE_P(ContentSprites, PackArtSources,
                         ::testing::Values(ArtSource{"path/hunt", ContentSprites::Get}, ArtSource{"path/nihility", CollectionArt::Get}),
                         [](const ::testing::TestParamInfo<ArtSource>& p) { return p.index == 0 ? std::string("ContentSprites") : std::string("CollectionArt"); });

// Flat colours are made once for the run, whoever holds them.
TEST_F(PackArt, SolidSpritesStayForTheRun) {
    // Only a weak pointer is kept, so the sprite survives this statement only if something outside
    // the test owns it.
    std::weak_ptr<engine::Sprite> made = ContentSprites::Solid("test/solid-kept", engine::Color::White());
    EXPECT_FALSE(made.expired());
    // The name alone is the key: asking for black under a name already made in white gives back
    // the first sprite.
    EXPECT_EQ(ContentSprites::Solid("test/solid-kept", engine::Color::Black()), made.lock());
}
