#pragma once
#include <string>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/DollLook.h"

// Draws a character's own doll pieces from its look, in the tall doll frame (256 x 512, head
// centred at 128, 118): hair and headwear on the head layer, brows and blush by body type on the
// face layer, ear gems on the one behind it, the outfit's cut on the body and leg layers.
class CharacterArt {
public:
    static void DrawPiece(Canvas& c, const std::string& slot, const DollLook& look, const std::string& body);

private:
    static void Hair(Canvas& c, const DollLook& look);
    static void Headwear(Canvas& c, const DollLook& look);
    static void Face(Canvas& c, const DollLook& look, const std::string& body);
    static void Body(Canvas& c, const DollLook& look, bool female);
    static void Legs(Canvas& c, const DollLook& look);
};
