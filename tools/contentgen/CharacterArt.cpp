/*
 * Paints a character's own doll pieces as flat shapes at fixed pixel positions in the tall frame,
 * mostly mirrored about x = 128. DrawPiece picks the painter by slot name, and a slot it doesn't
 * list leaves the canvas as it came. Nothing is kept between calls: colours, lengths and style
 * names come from the DollLook passed in. Later shapes cover earlier ones, so the order of the
 * drawing calls is the layering. No fitting to shorter bodies happens here; the caller scales and
 * moves the finished layer.
 */
#include "tools/contentgen/CharacterArt.h"

#include <cmath>

void CharacterArt::DrawPiece(Canvas& c, const std::string& slot, const DollLook& look, const std::string& body) {
    if (slot == "Head") {
        // Hair goes first so that a hat, band or flower lies over it on the same layer.
        Hair(c, look);
        Headwear(c, look);
    } else if (slot == "Face") {
        Face(c, look, body);
    } else if (slot == "FaceBack") {
        // Ear gems in the path's colour.
        for (float x : {72.0f, 184.0f}) {
            c.FillEllipse(x, 138, 6, 6, look.trim.Scaled(0.6f));
            c.FillEllipse(x, 138, 4, 4, look.trim);
        }
    } else if (slot == "Body") {
        // rfind with position 0 is a prefix test, so "FemaleTall" and "FemaleShort" both give the
        // narrower shoulders.
        Body(c, look, body.rfind("Female", 0) == 0);
    } else if (slot == "Leg") {
        Legs(c, look);
    }
}

void CharacterArt::Hair(Canvas& c, const DollLook& look) {
    const Rgba hair = look.hairColour, shade = hair.Scaled(0.72f), shine = hair.Mix({1, 1, 1, 1}, 0.35f);
    const float end = look.HairEnd();
    const std::string& s = look.hair;
    // Locks down both sides of the face, as long as the hair is.
    auto locks = [&](float width, bool wavy) {
        // Side 0 is the left lock and side 1 the right, each 50 pixels from the middle line at x =
        // 128.
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? 78 : 178;
            if (wavy) {
                // The ellipses are 32 tall and 22 apart, so they overlap into one strand. The sine
                // sways them by up to 6 pixels, and the sign flips by side so that both locks
                // mirror each other. An end at or above 86 draws no strand.
                for (float y = 86; y < end; y += 22) c.FillEllipse(x + (side == 0 ? -1.0f : 1.0f) * 6 * std::sin(y / 18), y, width * 0.6f, 16, hair);
            } else {
                // The lock runs from y = 76 down to the hair's end. Its shaded strand starts at 90
                // and stops 14 pixels short of that end (90 + end - 104), so it stays inside the
                // rounded tip.
                c.FillRoundedRect(static_cast<int>(x - width / 2), 76, static_cast<int>(width), static_cast<int>(end - 76), static_cast<int>(width / 2), hair);
                c.FillRect(static_cast<int>(x - width / 2 + 3), 90, 3, static_cast<int>(end - 104), shade);
            }
        }
    };
    if (s == "long" || s == "hime" || s == "wavy") locks(s == "hime" ? 30 : 34, s == "wavy");
    if (s == "bob") locks(40, false);
    if (s == "tied") {  // a long tail down the back, seen over one shoulder
        c.FillRoundedRect(172, 96, 24, static_cast<int>(end - 96), 12, hair);
        c.FillEllipse(184, 100, 12, 8, look.trim);
    }
    if (s == "twintails")
        for (float x : {44.0f, 212.0f}) {
            c.FillEllipse(x, 70, 14, 10, look.trim);
            // One lower corner is 10 pixels higher than the other, which gives the tail a slanted
            // tip.
            const float tail[] = {x - 16, 74, x + 16, 74, x + 10, end, x - 10, end - 10};
            c.FillPolygon(tail, 4, hair);
        }
    if (s == "ponytail") {
        const float tail[] = {178, 50, 204, 56, 226, end, 196, end - 20};
        c.FillPolygon(tail, 4, hair);
        c.FillEllipse(190, 54, 12, 9, look.trim);
    }
    if (s == "bun") {
        c.FillEllipse(128, 24, 28, 24, hair);
        c.FillEllipse(120, 16, 10, 7, shine.WithAlpha(0.6f));
        c.FillRect(104, 40, 48, 5, look.trim);
    }
    // The crown of the head.
    // The crown of the head stops above the brows; the temples come down beside the eyes.
    c.FillEllipse(128, 68, 64, 34, hair);
    c.FillRoundedRect(64, 64, 20, 70, 10, hair);
    c.FillRoundedRect(172, 64, 20, 70, 10, hair);
    c.FillEllipse(112, 52, 26, 10, shine.WithAlpha(0.55f));
    // The fringe.
    if (s == "spiky" || s == "messy") {
        const int spikes = s == "spiky" ? 7 : 5;
        for (int i = 0; i < spikes; ++i) {
            // Spreads the spikes evenly from x = 72 to 184: seven stand about 18.7 pixels apart,
            // five stand 28 apart. Both counts are above one, so the divisor is never zero.
            const float x = 72 + 112.0f * static_cast<float>(i) / static_cast<float>(spikes - 1);
            // The base at y = 56 lies within the crown, so no gap shows. Odd spikes lean right and
            // even ones left by 6 pixels.
            const float top[] = {x - 14, 56, x + 14, 56, x + (i % 2 ? 6.0f : -6.0f), s == "spiky" ? 8.0f : 28.0f};
            c.FillPolygon(top, 3, hair);
            // A second row points down over the forehead; shading the odd tips keeps neighbours
            // apart where they overlap.
            const float tip[] = {x - 10, 80, x + 10, 80, x + 2, s == "spiky" ? 100.0f : 96.0f};
            c.FillPolygon(tip, 3, i % 2 ? shade : hair);
        }
    } else if (s == "swept") {
        const float sweep[] = {66, 80, 190, 46, 186, 78, 90, 100};
        c.FillPolygon(sweep, 4, hair);
        c.Line(100, 90, 176, 60, 3, shade);
    } else if (s == "hime" || s == "bob") {
        c.FillRect(70, 64, 116, 26, hair);
        for (float x = 80; x < 180; x += 14) c.Line(x, 76, x, 90, 2, shade);
    } else if (s == "pixie" || s == "crop") {
        // The centres are 26 pixels apart and the ellipses 30 wide, so they merge into one
        // scalloped edge.
        for (int i = 0; i < 4; ++i) c.FillEllipse(88 + 26.0f * static_cast<float>(i), 84, 15, s == "pixie" ? 12 : 8, hair);
    } else {
        // Parted in the middle, falling to both sides.
        const float left[] = {128, 52, 70, 80, 72, 112, 116, 82};
        // Mirrors the left curtain point by point about x = 128 (70 becomes 186, 116 becomes 140),
        // so a change to one side needs the same change to the other. Styles without a fringe of
        // their own, such as "long" or "bun", end up here, and so does an unknown name.
        const float right[] = {128, 52, 186, 80, 184, 112, 140, 82};
        c.FillPolygon(left, 4, hair);
        c.FillPolygon(right, 4, hair);
        c.Line(128, 44, 128, 74, 2, shade);
    }
}

// A name that matches no branch draws nothing, so a bare head needs no special value.
void CharacterArt::Headwear(Canvas& c, const DollLook& look) {
    const Rgba gold = Rgba::Hex("#f2c85a"), dark = look.outfit.Scaled(0.55f);
    const std::string& w = look.headwear;
    if (w == "hat") {
        // The brim comes first, the tall part covers its middle and the band goes on last.
        c.FillEllipse(128, 44, 92, 15, dark);
        c.FillRoundedRect(90, 0, 76, 46, 14, dark);
        c.FillRect(90, 30, 76, 9, look.trim);
    } else if (w == "cap") {
        c.FillEllipse(128, 46, 62, 28, look.outfit);
        c.FillEllipse(152, 66, 46, 9, dark);
        c.FillEllipse(128, 22, 8, 6, look.trim);
    } else if (w == "tiara") {
        const float crown[] = {100, 46, 106, 22, 117, 38, 128, 14, 139, 38, 150, 22, 156, 46};
        c.FillPolygon(crown, 7, gold);
        c.FillEllipse(128, 36, 6, 6, look.trim);
    } else if (w == "ribbon") {
        const float left[] = {170, 40, 146, 24, 148, 60};
        const float right[] = {170, 40, 196, 26, 192, 60};
        c.FillPolygon(left, 3, look.trim);
        c.FillPolygon(right, 3, look.trim);
        // The knot hides the point at 170, 40 where the two loops meet.
        c.FillEllipse(170, 42, 8, 8, look.trim.Scaled(0.75f));
    } else if (w == "horns") {
        const float left[] = {94, 44, 110, 38, 80, 0};
        const float right[] = {162, 44, 146, 38, 176, 0};
        c.FillPolygon(left, 3, Rgba::Hex("#3a3040"));
        c.FillPolygon(right, 3, Rgba::Hex("#3a3040"));
    } else if (w == "flower") {
        for (int i = 0; i < 5; ++i) {
            // 1.2566 radians is a fifth of a full turn, so five petals close the ring around the
            // gold centre.
            const float a = static_cast<float>(i) * 1.2566f;
            c.FillEllipse(80 + 12 * std::cos(a), 54 + 12 * std::sin(a), 9, 9, look.trim);
        }
        c.FillEllipse(80, 54, 7, 7, gold);
    } else if (w == "headband") {
        c.Line(68, 64, 188, 64, 9, look.trim);
        c.FillEllipse(128, 64, 8, 7, gold);
    }
}

void CharacterArt::Face(Canvas& c, const DollLook& look, const std::string& body) {
    const Rgba brow = look.hairColour.Scaled(0.6f), blush = Rgba::Hex("#ff8fa0");
    // Tests the start of the name, so "FemaleTall" can't match here. Tall and medium female
    // bodies, and unknown names, take the last branch.
    if (body.rfind("Male", 0) == 0) {
        // Straight, heavy brows and a nose line.
        c.Line(98, 100, 120, 98, 6, brow);
        c.Line(136, 98, 158, 100, 6, brow);
        c.Line(128, 122, 124, 132, 2, Rgba::Hex("#b07a6a").WithAlpha(0.7f));
    } else if (body.rfind("FemaleShort", 0) == 0) {
        // Small, high brows and round cheeks.
        c.Line(104, 94, 116, 92, 3, brow);
        c.Line(140, 92, 152, 94, 3, brow);
        c.FillEllipse(100, 142, 13, 8, blush.WithAlpha(0.6f));
        c.FillEllipse(156, 142, 13, 8, blush.WithAlpha(0.6f));
    } else {
        // Thin arched brows.
        c.Line(100, 100, 110, 95, 3, brow);
        c.Line(110, 95, 120, 97, 3, brow);
        c.Line(136, 97, 146, 95, 3, brow);
        c.Line(146, 95, 156, 100, 3, brow);
        c.FillEllipse(102, 140, 9, 5, blush.WithAlpha(0.5f));
        c.FillEllipse(154, 140, 9, 5, blush.WithAlpha(0.5f));
    }
}

void CharacterArt::Body(Canvas& c, const DollLook& look, bool female) {
    const Rgba cloth = look.outfit, dark = cloth.Scaled(0.65f), light = cloth.Mix({1, 1, 1, 1}, 0.25f);
    // Half the shoulder width: the torso's top runs from 70 to 186 for a female body and from 64
    // to 192 otherwise.
    const float shoulder = female ? 58 : 64;
    const std::string& cut = look.cut;
    if (cut == "robe") {
        // Wide sleeves and a sash.
        c.FillEllipse(62, 250, 26, 62, cloth);
        c.FillEllipse(194, 250, 26, 62, cloth);
        const float robe[] = {128 - shoulder, 188, 128 + shoulder, 188, 176, 336, 80, 336};
        c.FillPolygon(robe, 4, cloth);
        c.FillRect(80, 262, 96, 18, look.trim);
        c.Line(112, 190, 136, 262, 4, light);
    } else {
        // Hem height and flare work together: the bottom edge runs from 76 - flare to 180 + flare,
        // so a coat ends at y = 370 spanning 48 to 208, and a dress at 318 spanning 64 to 192. A
        // cut without details below stays a plain torso with sleeves.
        const float hem = cut == "coat" ? 370 : cut == "dress" ? 318 : 330;
        const float flare = cut == "coat" ? 28 : cut == "dress" ? 12 : 0;
        const float torso[] = {128 - shoulder, 188, 128 + shoulder, 188, 180 + flare, hem, 76 - flare, hem};
        c.FillPolygon(torso, 4, cloth);
        c.FillEllipse(64, 244, 13, 54, cloth);  // sleeves
        c.FillEllipse(192, 244, 13, 54, cloth);
        // The cuffs cover the sleeve ends, which reach y = 298.
        c.FillEllipse(64, 294, 8, 6, look.trim);
        c.FillEllipse(192, 294, 8, 6, look.trim);
        if (cut == "coat") {
            const float lapelL[] = {108, 188, 126, 188, 122, 260};
            const float lapelR[] = {130, 188, 148, 188, 134, 260};
            c.FillPolygon(lapelL, 3, look.trim);
            c.FillPolygon(lapelR, 3, look.trim);
            for (float y = 270; y < 350; y += 24) c.FillEllipse(128, y, 4, 4, light);
        } else if (cut == "jacket") {
            // Open front over a shirt in the path's colour.
            const float shirt[] = {112, 190, 144, 190, 140, 326, 116, 326};
            // Painted over the torso, so the cloth left at both sides reads as the open jacket;
            // the dark lines mark its edges.
            c.FillPolygon(shirt, 4, look.trim.Mix({1, 1, 1, 1}, 0.4f));
            c.Line(112, 192, 106, 326, 3, dark);
            c.Line(144, 192, 150, 326, 3, dark);
        } else if (cut == "dress") {
            c.FillRect(80, 280, 96, 10, look.trim);
            const float collar[] = {108, 188, 148, 188, 128, 214};
            c.FillPolygon(collar, 3, light);
        } else if (cut == "armour") {
            // Moved 6 pixels inward from the shoulder, so the plates follow the body's width: x =
            // 76 for a female body, 70 otherwise.
            c.FillEllipse(128 - shoulder + 6, 196, 26, 16, light);
            c.FillEllipse(128 + shoulder - 6, 196, 26, 16, light);
            c.FillRoundedRect(96, 206, 64, 70, 16, dark);
            c.StrokeRoundedRect(96, 206, 64, 70, 16, 3, look.trim);
        }
    }
}

void CharacterArt::Legs(Canvas& c, const DollLook& look) {
    const Rgba cloth = look.outfit.Scaled(0.8f), dark = cloth.Scaled(0.7f);
    const std::string& l = look.legs;
    if (l == "trousers" || l == "wide") {
        // Moves only the outer hem corners, so wide legs grow outwards and the gap between them
        // stays the same.
        const float spread = l == "wide" ? 16 : 0;
        const float left[] = {82, 312, 127, 312, 122, 470, 90 - spread, 470};
        const float right[] = {129, 312, 174, 312, 166 + spread, 470, 134, 470};
        c.FillPolygon(left, 4, cloth);
        c.FillPolygon(right, 4, cloth);
        // The belt also closes the 2 pixel gap between the legs at the waist.
        c.FillRect(82, 312, 92, 10, look.trim);
    } else if (l == "shorts") {
        c.FillRoundedRect(82, 310, 92, 56, 10, cloth);
        c.Line(128, 330, 128, 366, 3, dark);
        c.FillRect(82, 310, 92, 8, look.trim);
    } else {
        // Any other value, known or not, becomes a skirt; only "longskirt" gets the low hem.
        const float hem = l == "longskirt" ? 450 : 392;
        const float skirt[] = {84, 310, 172, 310, 196, hem, 60, hem};
        c.FillPolygon(skirt, 4, cloth);
        c.Line(60, hem - 4, 196, hem - 4, 5, look.trim);
        // Pleats start at x = 100, 124 and 148 and fan out from the middle: the first ends at 100
        // - 28 * 0.3 = 91.6, the last at 148 + 20 * 0.3 = 154. They stop above the trim line.
        for (float x = 100; x < 170; x += 24) c.Line(x, 316, x - (128 - x) * 0.3f, hem - 8, 2, dark.WithAlpha(0.6f));
    }
}
