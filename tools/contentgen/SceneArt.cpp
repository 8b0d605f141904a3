/*
 * Paints each picture as a fixed series of drawing calls on the caller's canvas, from back to
 * front, so the order of calls in a method decides what covers what. Most sizes are fractions of
 * the canvas's width or height. Nothing is kept between calls: star and streak positions come from
 * Scatter, so the same arguments and canvas size repeat the same drawing calls, and cut-scene
 * frames can be made in any order. Smooth supplies the eased ramps that shape the beam's ends and
 * time the cut-scene.
 */
#include "tools/contentgen/SceneArt.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;

// A repeatable scatter: the i-th pseudo-random number in 0..1 of a stream.
float Scatter(int i, int stream) {
    // Unsigned multiplication wraps, so large indices are well defined. The remainder is at most
    // 100002, which keeps the result below 1.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(stream) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 100003) / 100003.0f;
}

// Eases from 0 at e0 to 1 at e1 and holds flat outside them. The edges may be given in falling
// order for a ramp that goes down: Smooth(1, 0.75, v) is 1 at v = 0.75 and 0 at v = 1. They must
// differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Uses three consecutive streams, for x, y and size, so a caller's other scatters should keep
// clear of stream to stream + 2. The twinkle is an angle in radians that changes only the
// brightness, between 0.4 and 1, so stars stay in place from frame to frame.
void StarField(Canvas& c, int count, int stream, float maxY, float twinkle) {
    for (int i = 0; i < count; ++i) {
        const float x = Scatter(i, stream) * static_cast<float>(c.Width());
        const float y = Scatter(i, stream + 1) * maxY;
        const float size = 0.6f + 1.8f * Scatter(i, stream + 2);
        const float glow = 0.4f + 0.6f * std::abs(std::sin(twinkle + static_cast<float>(i)));
        c.FillEllipse(x, y, size, size, {1, 1, 1, glow});
        // Sizes run from 0.6 to 2.4, so only the largest stars, roughly two in nine, get a halo.
        if (size > 2) c.RadialGradient(x, y, size * 4, {0.8f, 0.85f, 1, 0.25f * glow}, {0.8f, 0.85f, 1, 0});
    }
}
}  // namespace

// Half the width serves as both centre and scale on both axes, so the canvas is expected to be
// square. The dark star goes first and is larger than the gold one (0.86 against 0.78 of the half
// width), which leaves its rim showing as an outline.
void SceneArt::Star(Canvas& c) {
    const float m = static_cast<float>(c.Width()) / 2;
    c.RadialGradient(m, m, m, {1, 0.85f, 0.35f, 0.35f}, {1, 0.85f, 0.35f, 0});
    c.FillStar(m, m + 1, m * 0.86f, m * 0.38f, {0.35f, 0.2f, 0.02f, 0.9f});
    c.FillStar(m, m, m * 0.78f, m * 0.33f, Rgba::Hex("#ffb21e"));
    c.FillStar(m, m - m * 0.06f, m * 0.5f, m * 0.22f, Rgba::Hex("#ffe58a"));
    c.FillEllipse(m - m * 0.12f, m - m * 0.2f, m * 0.1f, m * 0.06f, {1, 1, 1, 0.85f});
}

void SceneArt::GlowingStar(Canvas& c, const Rgba& colour) {
    const float m = static_cast<float>(c.Width()) / 2;
    c.RadialGradient(m, m, m, colour.WithAlpha(0.75f), colour.WithAlpha(0));
    c.RadialGradient(m, m, m * 0.45f, {1, 1, 1, 0.7f}, {1, 1, 1, 0});
    c.Line(m, m * 0.1f, m, m * 1.9f, 2, {1, 1, 1, 0.55f});
    c.Line(m * 0.1f, m, m * 1.9f, m, 2, {1, 1, 1, 0.55f});
    c.FillStar(m, m, m * 0.46f, m * 0.2f, colour.Mix({1, 1, 1, 1}, 0.3f));
    c.FillStar(m, m, m * 0.3f, m * 0.13f, {1, 1, 0.95f, 1});
}

void SceneArt::Beam(Canvas& c, const Rgba& colour) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    for (int y = 0; y < c.Height(); ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / h;
        // The two ramps multiply to fade the top and bottom quarters: an eighth of the way down,
        // the first gives 0.5 and the second 1, so the light is at half strength.
        const float ends = Smooth(0, 0.25f, v) * Smooth(1, 0.75f, v);
        for (int x = 0; x < c.Width(); ++x) {
            const float u = ((static_cast<float>(x) + 0.5f) / w - 0.5f) * 2;
            // u is 0 on the axis and nears 1 at the sides. At u = 0.2 the halo is still about 0.85
            // while the core has dropped to about 0.09, which makes a thin bright line inside a
            // wide glow.
            const float halo = std::exp(-u * u * 4), core = std::exp(-u * u * 60);
            const Rgba tint = colour.Mix({1, 1, 0.95f, 1}, core);
            // On the axis the two add up to about 1.15, so the opacity is capped at 1.
            c.Blend(x, y, tint.WithAlpha(std::min(1.0f, (0.55f * halo + 0.6f * core) * ends)));
        }
    }
}

void SceneArt::Knob(Canvas& c, const Rgba& colour) {
    const float m = static_cast<float>(c.Width()) / 2;
    // The shadow sits 2 pixels low with a radius 2 pixels short of the half width, so it just
    // reaches the bottom edge. The fixed pixel insets need a canvas more than 10 pixels wide to
    // leave every radius positive.
    c.FillEllipse(m, m + 2, m - 2, m - 2, {0, 0, 0, 0.35f});
    c.FillEllipse(m, m, m - 3, m - 3, colour.Scaled(0.7f));
    c.RadialGradient(m - m * 0.2f, m - m * 0.25f, m - 5, colour.Mix({1, 1, 1, 1}, 0.6f), colour);
    c.StrokeEllipse(m, m, m - 4, m - 4, 2, Rgba::Hex("#2a4ab0"));
}

void SceneArt::LoadingSky(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // Night overhead, dusk behind the station.
    c.VerticalGradient(0, 0, w, h / 2, Rgba::Hex("#070b26"), Rgba::Hex("#3a2a6a"));
    // Starts on the colour the upper half ends with, so no seam shows, and takes h - h / 2 rows so
    // that an odd height leaves no gap: 721 rows split into 360 and 361.
    c.VerticalGradient(0, h / 2, w, h - h / 2, Rgba::Hex("#3a2a6a"), Rgba::Hex("#f09a6a"));
    StarField(c, 160, 11, H * 0.55f, 0);
    c.RadialGradient(W * 0.8f, H * 0.38f, W * 0.2f, {1, 0.96f, 0.85f, 0.45f}, {1, 0.96f, 0.85f, 0});
    c.FillEllipse(W * 0.8f, H * 0.38f, W * 0.05f, W * 0.05f, Rgba::Hex("#fff4d6"));
    // Far hills, the station's towers, then the platform the gate stands on.
    const Rgba far = Rgba::Hex("#4a3370"), near = Rgba::Hex("#241a40"), deck = Rgba::Hex("#161128");
    // Centres are 0.2 of the width apart and each hill reaches 0.22 to either side, so neighbours
    // overlap into one ridge.
    for (int i = 0; i < 6; ++i) {
        const float x = W * (static_cast<float>(i) / 5.0f);
        c.FillEllipse(x, H * 0.7f, W * 0.22f, H * 0.06f, far);
    }
    for (int i = 0; i < 5; ++i) {
        const float x = W * (0.08f + 0.21f * static_cast<float>(i)), tall = H * (0.12f + 0.1f * Scatter(i, 5));
        // The 2 extra pixels run into the band painted below in the same colour, so rounding
        // cannot open a gap under a tower.
        c.FillRect(static_cast<int>(x), static_cast<int>(H * 0.72f - tall), static_cast<int>(W * 0.07f), static_cast<int>(tall + 2), near);
        const float roof[] = {x - 4, H * 0.72f - tall, x + W * 0.035f, H * 0.72f - tall - W * 0.06f, x + W * 0.07f + 4, H * 0.72f - tall};
        c.FillPolygon(roof, 3, near);
        for (int k = 0; k < 3; ++k)
            c.FillRect(static_cast<int>(x + W * 0.02f), static_cast<int>(H * 0.72f - tall + 12 + 18 * static_cast<float>(k)), 5, 8, Rgba::Hex("#ffd27a"));
    }
    c.FillRect(0, static_cast<int>(H * 0.72f), w, h, near);
    // Starts lower than the band before it, leaving a strip of the tower colour between 0.72 and
    // 0.76 of the height as the platform's far edge.
    c.VerticalGradient(0, static_cast<int>(H * 0.76f), w, h - static_cast<int>(H * 0.76f), deck, Rgba::Hex("#0a0818"));
    // Rails running to the horizon.
    c.Line(W * 0.3f, H, W * 0.47f, H * 0.74f, 3, Rgba::Hex("#8a7ab0"));
    c.Line(W * 0.7f, H, W * 0.53f, H * 0.74f, 3, Rgba::Hex("#8a7ab0"));
    for (int k = 0; k < 6; ++k) {
        // Squaring v packs the sleepers together near the horizon and spreads them towards the
        // viewer. For k = 3, v is 0.5, so the sleeper lies at 0.82 of the height and runs from
        // 0.385 to 0.615 of the width.
        const float v = static_cast<float>(k) / 6.0f, y = H * (0.76f + 0.24f * v * v);
        c.Line(W * (0.47f - 0.17f * v), y, W * (0.53f + 0.17f * v), y, 2 + 3 * v, Rgba::Hex("#3c3058"));
    }
}

void SceneArt::LoadingCloud(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const Rgba shade{0.7f, 0.72f, 0.9f, 0.55f}, body{0.95f, 0.95f, 1, 0.75f};
    const float puffs[][3] = {{0.22f, 0.64f, 0.16f}, {0.42f, 0.5f, 0.2f}, {0.62f, 0.54f, 0.18f}, {0.8f, 0.66f, 0.14f}};
    // All the shading goes down before any body, otherwise a puff's shadow would darken the
    // neighbour already drawn beside it.
    for (const auto& p : puffs) c.FillEllipse(w * p[0], h * p[1] + 4, w * p[2], h * p[2] * 1.6f, shade);
    for (const auto& p : puffs) c.FillEllipse(w * p[0], h * p[1], w * p[2], h * p[2] * 1.6f, body);
    c.FillEllipse(w * 0.42f, h * 0.34f, w * 0.12f, h * 0.14f, {1, 1, 1, 0.6f});
}

void SceneArt::LoadingGate(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const Rgba frame = Rgba::Hex("#5a3a2a"), panel = Rgba::Hex("#7a4e32"), gold = Rgba::Hex("#f2c85a");
    // Light spilling from behind the gate.
    c.RadialGradient(W / 2, H * 0.45f, W * 0.5f, {1, 0.9f, 0.6f, 0.5f}, {1, 0.9f, 0.6f, 0});
    // The arch's radius is half the width, so its curve meets the straight sides exactly where the
    // rectangle below begins. The rows of panels further down need a height above 0.9 of the width
    // to have any size.
    const float arch = W * 0.5f;
    c.FillEllipse(W / 2, arch, W / 2, arch, frame);
    c.FillRect(0, static_cast<int>(arch), w, h - static_cast<int>(arch), frame);
    const float inset = W * 0.1f;
    c.FillEllipse(W / 2, arch + inset, W / 2 - inset, arch - inset, panel);
    c.FillRect(static_cast<int>(inset), static_cast<int>(arch + inset), w - static_cast<int>(2 * inset), h - static_cast<int>(arch + 2 * inset), panel);
    c.VerticalGradient(static_cast<int>(inset), static_cast<int>(inset), w - static_cast<int>(2 * inset), h - static_cast<int>(2 * inset), {1, 0.9f, 0.7f, 0.15f},
                       {0, 0, 0, 0.25f});
    // The two leaves, their studs and the glowing seam between them.
    for (int side = 0; side < 2; ++side) {
        // The offsets mirror each other: the left leaf's panels span 0.16 to 0.44 of the width and
        // the right leaf's 0.56 to 0.84, leaving the middle free for the seam.
        const float x0 = side == 0 ? inset * 1.6f : W / 2 + inset * 0.6f;
        const float leafW = W / 2 - inset * 2.2f;
        for (int k = 0; k < 3; ++k) {
            // Three equal rows share the space under the arch. On a 400 by 600 canvas they start
            // at 280, 360 and 440, and each is 60 high with a gap of 20.
            const float y = arch + inset * 2 + static_cast<float>(k) * (H - arch - inset * 4) / 3;
            c.StrokeRoundedRect(static_cast<int>(x0), static_cast<int>(y), static_cast<int>(leafW), static_cast<int>((H - arch - inset * 4) / 3 - inset * 0.5f), 6, 3,
                                frame.Scaled(0.7f));
        }
    }
    c.FillRect(static_cast<int>(W / 2 - 2), static_cast<int>(inset * 1.5f), 4, h - static_cast<int>(inset * 2), {1, 0.95f, 0.75f, 0.9f});
    c.RadialGradient(W / 2, H * 0.45f, W * 0.2f, {1, 0.95f, 0.7f, 0.6f}, {1, 0.95f, 0.7f, 0});
    c.FillStar(W / 2, H * 0.45f, W * 0.14f, W * 0.06f, gold);
    c.StrokeEllipse(W / 2, H * 0.45f, W * 0.17f, W * 0.17f, 3, gold);
    // Pulling the arc in by 3 pixels brings its ends to x = 3 and W - 3, where the two side lines
    // pick it up, and keeps the 5-pixel stroke within the canvas.
    c.StrokeEllipse(W / 2, arch, W / 2 - 3, arch - 3, 5, gold);
    c.Line(3, arch, 3, H, 5, gold);
    c.Line(W - 3, arch, W - 3, H, 5, gold);
}

// The stages overlap on t: the rush builds until 0.5, the star falls from 0.05 to 0.6 and is drawn
// until 0.62, the flare opens at 0.55 and the wash starts after 0.9. Moving one limit means
// checking its neighbours, or a gap appears between strike and flare.
void SceneArt::CutsceneFrame(Canvas& c, float t, const Rgba& colour, int rarity) {
    const int w = c.Width(), h = c.Height();
    const float W = static_cast<float>(w), H = static_cast<float>(h), cx = W / 2, cy = H * 0.44f;
    c.VerticalGradient(0, 0, w, h, Rgba::Hex("#04051a"), colour.Scaled(0.18f).Mix(Rgba::Hex("#04051a"), 0.3f));
    StarField(c, 140, 3, H, t * 12);
    // The rush: streaks of light flying out of the centre, faster as the warp builds.
    const float rush = Smooth(0, 0.5f, t);
    for (int i = 0; i < 56; ++i) {
        const float a = Scatter(i, 7) * 2 * PI;
        // The remainder sends each streak back to the centre once it has flown out. At t = 0.5 the
        // rush is 1, so a streak scattered at 0.5 has gone 0.5 + 1.2 = 1.7 rounds and stands at
        // 0.7. It restarts at its faintest, which softens the jump.
        const float phase = std::fmod(Scatter(i, 8) + t * (0.8f + 1.6f * rush), 1.0f);
        const float r0 = 30 + phase * phase * W, len = 20 + 140 * phase * rush;
        const Rgba streak = (i % 3 == 0 ? colour : Rgba{0.8f, 0.85f, 1, 1}).WithAlpha((0.25f + 0.6f * phase) * (0.4f + 0.6f * rush));
        c.Line(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * (r0 + len), cy + std::sin(a) * (r0 + len), 1.5f + 2.5f * phase, streak);
    }
    // The falling star with its trail, until it strikes.
    const float fall = Smooth(0.05f, 0.6f, t);
    if (t < 0.62f) {
        // The star ends exactly on the flare's centre. Halfway through the fall, at t = 0.325, it
        // is at 0.25 of the height and its wide trail has shrunk from 260 to 150 pixels.
        const float sy = H * 0.06f + (cy - H * 0.06f) * fall;
        c.Line(cx, sy - 220 * (1 - fall) - 40, cx, sy, 8, colour.WithAlpha(0.45f));
        c.Line(cx, sy - 120 * (1 - fall) - 20, cx, sy, 3, {1, 1, 1, 0.8f});
        c.RadialGradient(cx, sy, 60, colour.Mix({1, 1, 1, 1}, 0.4f).WithAlpha(0.8f), colour.WithAlpha(0));
        c.FillStar(cx, sy, 22 + 10 * fall, 9 + 4 * fall, {1, 1, 0.95f, 1});
    }
    // The flare: rings and rays in the rarity's colour, richer for a higher rarity.
    if (t >= 0.55f) {
        const float k = Smooth(0.55f, 1.0f, t);
        // A rarity of 3 gives 15 rays and a rarity of 5 gives 21. They spread evenly round the
        // circle and turn together by 0.6 radians as the flare grows.
        const int rays = 6 + 3 * rarity;
        for (int i = 0; i < rays; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(rays) * 2 * PI + k * 0.6f;
            const float len = (0.3f + 0.9f * k) * H * 0.6f, half = 0.05f;
            const float ray[] = {cx, cy, cx + std::cos(a - half) * len, cy + std::sin(a - half) * len, cx + std::cos(a + half) * len, cy + std::sin(a + half) * len};
            c.FillPolygon(ray, 3, colour.Mix({1, 1, 1, 1}, 0.3f).WithAlpha(0.35f * (1 - k * 0.4f)));
        }
        for (int ring = 0; ring < 3; ++ring) {
            // All three rings start at radius 30 and separate as k grows, reaching 0.35, 0.6 and
            // 0.85 of the width beyond that.
            const float r = 30 + k * W * (0.35f + 0.25f * static_cast<float>(ring));
            c.StrokeEllipse(cx, cy, r, r, 5 - static_cast<float>(ring), colour.Mix({1, 1, 1, 1}, 0.3f).WithAlpha(0.9f - k * 0.6f));
        }
        // Painted after the rays and rings so that the glow and the star cover the point where the
        // rays meet.
        c.RadialGradient(cx, cy, 80 + 320 * k, colour.Scaled(1.5f).Mix({1, 1, 1, 1}, 0.5f).WithAlpha(0.95f), colour.WithAlpha(0));
        c.FillStar(cx, cy, 30 + 40 * k, 12 + 16 * k, {1, 1, 0.96f, 1});
    }
    // The last moments wash into the colour, so the card's entrance follows a flash.
    if (t > 0.9f) c.FillRect(0, 0, w, h, colour.Mix({1, 1, 1, 1}, 0.6f).WithAlpha(Smooth(0.9f, 1.0f, t) * 0.85f));
}
