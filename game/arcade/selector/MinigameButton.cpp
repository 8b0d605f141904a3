/*
 * Fills an entry's widgets from a record, escaping the name so that markup characters in it show
 * as plain text.
 */
#include "game/arcade/selector/MinigameButton.h"

#include "engine/ui/RichText.h"
#include "game/core/ui/ContentSprites.h"

void MinigameButton::setup(const std::shared_ptr<MinigameData>& minigameData) {
    if (!minigameData) return;
    if (Gameicon) Gameicon->sprite = ContentSprites::Get(minigameData->MinigameIcon);
    if (GameName) GameName->text = engine::RichText::Escape(minigameData->minigameName);
}
