/*
 * Fills one row's texts, skipping labels that aren't set, and colours the level from blue at 2 to
 * red at 5.
 */
#include "game/cards/ui/RunInfoSlot.h"

#include "engine/ui/Text.h"

void RunInfoSlot::Setup(const std::string& name, int level, const std::string& chip, const std::string& multi, int times) {
    if (runName) runName->text = name;
    if (runChip) runChip->text = chip;
    if (runMulti) runMulti->text = multi;
    if (runTimes) runTimes->text = "#" + std::to_string(times);
    if (!runLevel) return;
    runLevel->text = "Lv." + std::to_string(level);
    switch (level) {
        case 2: runLevel->color = {0, 0, 1, 1}; break;
        case 3: runLevel->color = {0, 1, 0, 1}; break;
        case 4: runLevel->color = {1, 235.0f / 255, 4.0f / 255, 1}; break;
        case 5: runLevel->color = {1, 0, 0, 1}; break;
        // Level 1 and levels above 5 leave the text's colour as it was.
        default: break;
    }
}
