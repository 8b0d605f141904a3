#pragma once
#include "tools/contentgen/Canvas.h"

// The drawn scenes and lights of the app: the loading screen's sky, cloud and gate, the warp
// cut-scene frames, the five-star announcement's beams and stars, stars and the slider's knob.
class SceneArt {
public:
    static void Star(Canvas& c);
    static void GlowingStar(Canvas& c, const Rgba& colour);
    // A vertical shaft of light: a bright core fading sideways and towards both ends.
    static void Beam(Canvas& c, const Rgba& colour);
    static void Knob(Canvas& c, const Rgba& colour);

    static void LoadingSky(Canvas& c);
    static void LoadingCloud(Canvas& c);
    static void LoadingGate(Canvas& c);

    // One frame of a warp cut-scene at t in 0..1: the rush through the stars, the falling star and
    // its flare in the rarity's colour.
    static void CutsceneFrame(Canvas& c, float t, const Rgba& colour, int rarity);
};
